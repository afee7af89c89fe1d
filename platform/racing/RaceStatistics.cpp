#include "platform/racing/RaceStatistics.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <limits>

#include "platform/engine/ComponentType.h"
#include "platform/engine/SceneObject.h"

namespace racing {

namespace {

// Racing happens on the ground plane: heights of waypoints and cars never matter.
glm::vec2 Flat(const glm::vec3& v) {
  return {v.x, v.z};
}

float DistanceToSegment(glm::vec2 point, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0.0f ? glm::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::distance(point, a + t * ab);
}

// A car passing a waypoint wide is counted as long as it is this many radii from it.
constexpr float kPassRadii = 3.0f;

}  // namespace

const engine::ComponentType& RaceStatistics::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<RaceStatistics>("RaceStatistics")
          .Field("isplayer", &RaceStatistics::isplayer)
          .Field("isPlayerselection", &RaceStatistics::isPlayerselection)
          .Field("MainMat", &RaceStatistics::MainMat);
  return type;
}

void RaceStatistics::BeginRace(const std::vector<glm::vec3>& route) {
  const int count = static_cast<int>(route.size());
  const glm::vec2 car = Flat(Owner().Position());
  float nearest = std::numeric_limits<float>::max();
  for (int i = 0; i < count; ++i) {
    const float d = DistanceToSegment(car, Flat(route[(i + count - 1) % count]), Flat(route[i]));
    if (d < nearest) {
      nearest = d;
      next_ = i;
    }
  }
  waypointCount_ = count;
  laps_ = next_ == 0 ? -1 : 0;
  distance_ = glm::distance(car, Flat(route[next_]));
  position_ = 0;
  finishPosition_ = 0;
}

void RaceStatistics::Advance(const std::vector<glm::vec3>& route, float radius) {
  if (waypointCount_ < 2 || static_cast<int>(route.size()) != waypointCount_) {
    return;
  }
  // A lap is at most one pass over every waypoint, so the loop always ends.
  for (int step = 0; step < waypointCount_ && Reached(route, next_, radius); ++step) {
    if (next_ == 0) {
      ++laps_;
    }
    next_ = (next_ + 1) % waypointCount_;
  }
  distance_ = glm::distance(Flat(Owner().Position()), Flat(route[next_]));
}

void RaceStatistics::Finish(int finishPosition) {
  finishPosition_ = finishPosition;
  position_ = finishPosition;
}

bool RaceStatistics::Reached(const std::vector<glm::vec3>& route, int index, float radius) const {
  const glm::vec2 car = Flat(Owner().Position());
  const glm::vec2 waypoint = Flat(route[index]);
  const float distance = glm::distance(car, waypoint);
  if (distance <= radius) {
    return true;
  }
  const glm::vec2 incoming = waypoint - Flat(route[(index + waypointCount_ - 1) % waypointCount_]);
  return distance <= kPassRadii * radius && glm::dot(car - waypoint, incoming) > 0.0f;
}

float RaceStatistics::DistanceToFinish(const std::vector<glm::vec3>& route, int laps) const {
  const int count = static_cast<int>(route.size());
  if (Finished() || waypointCount_ < 2 || count != waypointCount_) {
    return 0.0f;
  }
  float lap = 0.0f;
  for (int i = 0; i < count; ++i) {
    lap += glm::distance(Flat(route[i]), Flat(route[(i + 1) % count]));
  }
  // From the next waypoint round to the lap line; nothing more when the lap line is next.
  float toLine = distance_;
  for (int i = next_; i != 0; i = (i + 1) % count) {
    toLine += glm::distance(Flat(route[i]), Flat(route[(i + 1) % count]));
  }
  // A car before the lap line (laps_ -1) has every lap still ahead of it once it crosses.
  const int lapsAfterLine = std::max(laps - laps_ - 1, 0);
  return toLine + lap * static_cast<float>(lapsAfterLine);
}

bool RaceStatistics::Ahead(const RaceStatistics& a, const RaceStatistics& b) {
  if (a.Finished() != b.Finished()) {
    return a.Finished();
  }
  if (a.Finished()) {
    return a.finishPosition_ < b.finishPosition_;
  }
  if (a.laps_ != b.laps_) {
    return a.laps_ > b.laps_;
  }
  if (a.LapOrder() != b.LapOrder()) {
    return a.LapOrder() > b.LapOrder();
  }
  return a.distance_ < b.distance_;
}

}  // namespace racing
