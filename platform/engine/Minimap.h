// A UI minimap: a top-down view of the ground in its UI rectangle, centred on a point of the
// world and turned so that one heading points up the map. The roads and the areas between them
// are authored, in world metres on the ground plane; the view, the markers and the path drawn
// over it are set by the game, every frame it wants them to move. Plain data: the backend draws
// it with ToMap, and tests read the same.
//
// Ground-plane coordinates are (x, z) of the world: +X east, +Z north. A heading is in degrees,
// 0 north, turning towards east (90), as the scene's yaw turns +Z towards +X.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/EnumNames.h"

namespace engine {

enum class MinimapAreaKind { Block, Lot, Park, Water };

template <>
struct EnumNames<MinimapAreaKind> {
  static constexpr std::array<std::string_view, 4> kNames = {"Block", "Lot", "Park", "Water"};
};

enum class MinimapMarkerKind { Player, Objective, Rival, Police };

template <>
struct EnumNames<MinimapMarkerKind> {
  static constexpr std::array<std::string_view, 4> kNames = {"Player", "Objective", "Rival",
                                                             "Police"};
};

class Minimap : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  // A straight road: its centre line from one end to the other and its width, metres.
  struct Road {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float width = 12.0f;
    static const RecordFields<Road>& Fields();
  };
  // A rectangle of ground aligned with the world's axes, drawn under the roads.
  struct Area {
    MinimapAreaKind kind = MinimapAreaKind::Block;
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    static const RecordFields<Area>& Fields();
  };
  struct Marker {
    MinimapMarkerKind kind = MinimapMarkerKind::Player;
    glm::vec2 position{0.0f};
    // Kept on the map's edge, towards where it lies, when it lies beyond the map.
    bool pinned = false;
  };

  // Authored: the street plan and the look.
  std::vector<Road> roads;
  std::vector<Area> areas;
  float span = 240.0f;  // metres of the world across the map's width
  Color groundColor{0.2f, 0.32f, 0.2f, 0.9f};
  Color blockColor{0.32f, 0.34f, 0.38f, 0.9f};
  Color lotColor{0.5f, 0.5f, 0.52f, 0.9f};  // paved ground at road level
  Color parkColor{0.26f, 0.46f, 0.24f, 0.9f};
  Color waterColor{0.16f, 0.4f, 0.7f, 0.9f};
  Color roadColor{0.86f, 0.86f, 0.84f, 1.0f};
  Color pathColor{0.3f, 0.9f, 1.0f, 0.95f};
  Color playerColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color objectiveColor{0.25f, 1.0f, 0.45f, 1.0f};
  Color rivalColor{1.0f, 0.6f, 0.15f, 1.0f};
  Color policeColor{0.3f, 0.5f, 1.0f, 1.0f};

  // Set by the game: the view, what stands on it and the way to drive, drawn as a line.
  glm::vec2 centre{0.0f};
  float headingDegrees = 0.0f;  // the heading that points up the map
  std::vector<Marker> markers;
  std::vector<glm::vec2> path;

  // Where a world point lies on the map: (-1, -1) is the map's bottom left corner and (1, 1)
  // its top right when the map is square; y grows with the map's height over its width
  // beyond 1 on a taller map (aspect is height / width).
  glm::vec2 ToMap(const glm::vec2& world) const;
  // The world point at a map point: the inverse of ToMap.
  glm::vec2 ToWorld(const glm::vec2& map) const;
  // A map point brought onto the edge of the map when it lies beyond it, keeping its direction
  // from the centre; a point on the map stays where it is.
  static glm::vec2 PinToEdge(const glm::vec2& map, float aspect = 1.0f);
  // Whether the map point lies within the map.
  static bool OnMap(const glm::vec2& map, float aspect = 1.0f);

 private:
  // The view's directions on the ground for the map's right and up, and the metres from the
  // centre to the map's side.
  struct Axes {
    glm::vec2 right;
    glm::vec2 up;
    float half;
  };
  Axes ViewAxes() const;
};

}  // namespace engine
