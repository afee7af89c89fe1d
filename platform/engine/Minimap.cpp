/*
 * Converts between ground positions in metres and map coordinates in which the map's side edges
 * lie at x = -1 and x = 1, and describes the authored fields to the loader. ToMap and ToWorld both
 * take their directions and scale from ViewAxes, so they stay inverses for the current centre,
 * heading and span. PinToEdge and OnMap work on the resulting map points and need the same aspect
 * to agree about the edge.
 */
#include "platform/engine/Minimap.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/ComponentType.h"

namespace engine {

const RecordFields<Minimap::Road>& Minimap::Road::Fields() {
  static const auto fields = RecordFields<Road>()
                                 .Required("from", &Road::from)
                                 .Required("to", &Road::to)
                                 .Field("width", &Road::width);
  return fields;
}

const RecordFields<Minimap::Area>& Minimap::Area::Fields() {
  static const auto fields = RecordFields<Area>()
                                 .Field("kind", &Area::kind)
                                 .Required("min", &Area::min)
                                 .Required("max", &Area::max);
  return fields;
}

const ComponentType& Minimap::StaticType() {
  static const ComponentType type = ComponentType::Define<Minimap>("Minimap")
                                        .Field("roads", &Minimap::roads)
                                        .Field("areas", &Minimap::areas)
                                        .Field("span", &Minimap::span)
                                        .Field("groundColor", &Minimap::groundColor)
                                        .Field("blockColor", &Minimap::blockColor)
                                        .Field("lotColor", &Minimap::lotColor)
                                        .Field("parkColor", &Minimap::parkColor)
                                        .Field("waterColor", &Minimap::waterColor)
                                        .Field("roadColor", &Minimap::roadColor)
                                        .Field("pathColor", &Minimap::pathColor)
                                        .Field("playerColor", &Minimap::playerColor)
                                        .Field("objectiveColor", &Minimap::objectiveColor)
                                        .Field("rivalColor", &Minimap::rivalColor)
                                        .Field("policeColor", &Minimap::policeColor);
  return type;
}

glm::vec2 Minimap::ToMap(const glm::vec2& world) const {
  const Axes axes = ViewAxes();
  const glm::vec2 offset = world - centre;
  // Both axes are divided by half the width, so a metre has the same length across and up. With
  // span 240 and heading 0, a point 60 m east of the centre lands at (0.5, 0).
  return glm::vec2(glm::dot(offset, axes.right), glm::dot(offset, axes.up)) / axes.half;
}

glm::vec2 Minimap::ToWorld(const glm::vec2& map) const {
  const Axes axes = ViewAxes();
  // Undoing the rotation takes no matrix inverse because right and up are perpendicular unit
  // vectors.
  return centre + (map.x * axes.right + map.y * axes.up) * axes.half;
}

Minimap::Axes Minimap::ViewAxes() const {
  const float heading = glm::radians(headingDegrees);
  // Up the map is the heading's direction; right is a quarter turn on from it.
  const glm::vec2 up{std::sin(heading), std::cos(heading)};
  // At heading 90, up is (1, 0), east, and right is (0, -1), south. A span of zero or less gives a
  // half of 1, which keeps ToMap from dividing by zero.
  return {glm::vec2(up.y, -up.x), up, span > 0.0f ? span * 0.5f : 1.0f};
}

glm::vec2 Minimap::PinToEdge(const glm::vec2& map, float aspect) {
  // The reach is how many times too far out the point lies, measured on the worse axis. At aspect
  // 2, (1, 4) has reach 2 and becomes (0.5, 2), on the top edge.
  const float reach = std::max(std::abs(map.x), std::abs(map.y) / (aspect > 0.0f ? aspect : 1.0f));
  return reach > 1.0f ? map / reach : map;
}

bool Minimap::OnMap(const glm::vec2& map, float aspect) {
  return std::abs(map.x) <= 1.0f && std::abs(map.y) <= aspect;
}

}  // namespace engine
