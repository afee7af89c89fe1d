// The minimap's street plan painted once into a picture, which the window then draws turned
// with the view as one textured quad: the ground, the areas over it and the roads over them with
// soft edges, at a fixed number of texels per metre over the plan's bounds and a margin of
// ground, so the picture's edge (repeated beyond it) is ground. Pure: pixels in memory, no GL;
// painting the shipped town takes a few milliseconds, once per street plan and look.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class Minimap;
}

namespace backend {

struct MinimapArt {
  static constexpr float kTexelsPerMetre = 2.0f;
  static constexpr float kMarginMetres = 8.0f;
  static constexpr int kMaxSide = 2048;  // texels; a larger plan is painted coarser

  std::vector<std::uint8_t> rgba;  // premultiplied alpha; row 0 is the north edge
  int width = 0;
  int height = 0;
  glm::vec2 worldMin{0.0f};  // the south-west corner, world (x, z)
  glm::vec2 worldSize{1.0f};

  static MinimapArt Paint(const engine::Minimap& map);
  // What the picture depends on (the roads, the areas and their colours): a map whose key is
  // unchanged is drawn with the picture already painted for it.
  static std::uint64_t KeyOf(const engine::Minimap& map);
  // Where a world point falls in the picture: 0 to 1 across from the west, down from the north.
  glm::vec2 Uv(const glm::vec2& world) const;
};

}  // namespace backend
