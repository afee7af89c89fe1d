// The level HUD's minimap: centred on the player's car and turned with it, the next objective
// (kept on the map's edge when it lies beyond it), the rivals and the police cars on the move,
// and the way to drive: in a race the whole lap, otherwise along the level's route to the
// objective where that is shorter than straight there.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "gameplay/LevelHud.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/DrivingPath.h"

namespace {

// The car moves this far, metres, before the way to the objective is planned again; the way
// starts at the car all the same.
constexpr float kReplanMetres = 2.0f;

glm::vec2 Ground(const glm::vec3& point) {
  return {point.x, point.z};
}

glm::vec3 World(const glm::vec2& point) {
  return {point.x, 0.0f, point.y};
}

void Mark(engine::Minimap& map, engine::MinimapMarkerKind kind,
          const std::vector<engine::ObjectRef>& cars) {
  for (const engine::ObjectRef& car : cars) {
    if (car && car->ActiveInHierarchy()) {
      map.markers.push_back({kind, Ground(car->Position()), false});
    }
  }
}

}  // namespace

void LevelHud::FeedMinimap(const LevelGuide& guide) {
  engine::Minimap* map = minimap.Get();
  if (map == nullptr || guide.car == nullptr) {
    return;
  }
  map->centre = guide.carPosition;
  map->headingDegrees = guide.headingDegrees;
  map->markers.clear();
  MarkCars(*map);
  if (guide.objective) {
    map->markers.push_back({engine::MinimapMarkerKind::Objective, *guide.objective, true});
  }
  // The player's own arrow last, on top of everything.
  map->markers.push_back({engine::MinimapMarkerKind::Player, guide.carPosition, false});
  PlanPath(guide, *map);
}

void LevelHud::MarkCars(engine::Minimap& map) const {
  Mark(map, engine::MinimapMarkerKind::Police, police_);
  Mark(map, engine::MinimapMarkerKind::Rival, rivals_);
}

void LevelHud::PlanPath(const LevelGuide& guide, engine::Minimap& map) {
  if (!guide.objective) {
    map.path.clear();
    plannedTo_.reset();
    return;
  }
  if (routeLoops_) {
    if (map.path.empty() && !route_.empty()) {
      for (const glm::vec3& point : route_) {
        map.path.push_back(Ground(point));
      }
      map.path.push_back(Ground(route_.front()));
    }
    return;
  }
  const bool moved = glm::distance(guide.carPosition, plannedFrom_) > kReplanMetres;
  if (moved || plannedTo_ != guide.objective || map.path.empty()) {
    plannedFrom_ = guide.carPosition;
    plannedTo_ = guide.objective;
    const racing::DrivingPath way =
        racing::DrivingPath(route_, false)
            .WayBetween(World(guide.carPosition), World(*guide.objective));
    map.path.clear();
    for (const glm::vec3& point : way.Points()) {
      map.path.push_back(Ground(point));
    }
  }
  map.path.front() = guide.carPosition;
}
