/*
 * Turns the state of the level controller and racing kit into one snapshot. Read fills the car's
 * place, heading and speed first, then either the race standing through ReadRace or the finish
 * point from ObjectivePoint. A stage that can't go on leaves the defaults in place, so a caller
 * tells from a null car or an absent objective what is missing.
 */
#include "gameplay/LevelGuide.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "gameplay/Dunrik_GameController.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/RaceManager.h"
#include "platform/racing/RaceStatistics.h"
#include "platform/vehicle/CarController.h"

namespace {

glm::vec2 Ground(const glm::vec3& point) {
  return {point.x, point.z};
}

// x goes first in atan2 so that 0 is +Z and 90 is +X: a forward of (1, 0, 0) gives 90.
float HeadingOf(const engine::SceneObject& car) {
  const glm::vec3 forward = car.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// The angle brought into (-180, 180].
float Wrapped(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  // fmod keeps the sign and leaves a value within (-360, 360), so one turn either way is enough:
  // 350 becomes -10, and -180 becomes 180.
  if (wrapped > 180.0f) {
    wrapped -= 360.0f;
  } else if (wrapped <= -180.0f) {
    wrapped += 360.0f;
  }
  return wrapped;
}

void ReadRace(const racing::RaceManager& races, const engine::SceneObject& car, LevelGuide& guide) {
  const auto* statistics = car.GetComponent<racing::RaceStatistics>();
  const std::vector<glm::vec3>& route = races.DrivenRoute();
  if (statistics == nullptr || route.empty()) {
    return;
  }
  guide.isRace = true;
  guide.place = races.PlayerPosition();
  guide.racers = races.RacerCount();
  guide.laps = std::max(races.laps, 1);
  // With 3 laps, 2 completed reads as lap 3, and 3 completed still reads as lap 3.
  guide.lap = std::min(statistics->CompletedLaps() + 1, guide.laps);
  const auto next = static_cast<std::size_t>(statistics->NextWaypoint());
  // After the finish the objective stays absent while the standing set above remains.
  if (!statistics->Finished() && next < route.size()) {
    guide.objective = Ground(route[next]);
    guide.objectiveDistance = statistics->DistanceToFinish(route, guide.laps);
  }
}

}  // namespace

LevelGuide LevelGuide::Read(const Dunrik_GameController& controller) {
  LevelGuide guide;
  const racing::RaceManager* races = controller.Racemanager.Get();
  const engine::SceneObject* car = races != nullptr ? races->PlayerCar() : nullptr;
  if (car == nullptr) {
    return guide;
  }
  guide.car = car;
  guide.carPosition = Ground(car->Position());
  guide.headingDegrees = HeadingOf(*car);
  if (const auto* driven = car->GetComponent<vehicle::CarController>()) {
    guide.speedKmh = driven->SpeedKmh();
  }
  // The car's values are filled by now, so they stay current even when no level is being played.
  if (!controller.IsPlaying()) {
    return guide;
  }
  if (races->IsRace()) {
    ReadRace(*races, *car, guide);
  } else if (const std::optional<glm::vec3> point = ObjectivePoint(controller)) {
    guide.objective = Ground(*point);
    guide.objectiveDistance = glm::distance(guide.carPosition, *guide.objective);
  }
  return guide;
}

std::optional<glm::vec3> LevelGuide::ObjectivePoint(const Dunrik_GameController& controller) {
  const int level = controller.currentLevel() - 1;
  if (level < 0 || level >= static_cast<int>(controller.Levels().size())) {
    return std::nullopt;
  }
  const auto& objectives = controller.Levels()[static_cast<std::size_t>(level)].Objectives;
  // FinishCount is the number announced: the current objective is the last one announced.
  const int current = controller.FinishCount() - 1;
  // With a FinishCount of 0 the index is -1, so nothing is pointed at before the first
  // announcement.
  if (current < 0 || current >= static_cast<int>(objectives.size())) {
    return std::nullopt;
  }
  const engine::SceneObject* zone = objectives[static_cast<std::size_t>(current)].FinishPoint.Get();
  return zone != nullptr ? std::optional(zone->Position()) : std::nullopt;
}

float LevelGuide::ObjectiveBearing() const {
  if (!objective) {
    return 0.0f;
  }
  const glm::vec2 offset = *objective - carPosition;
  if (glm::dot(offset, offset) <= 0.0f) {
    return 0.0f;
  }
  // The difference of the two angles can pass a half turn: an objective at 170 seen from heading
  // -170 gives 340, wrapped to -20, a turn to the left.
  return Wrapped(glm::degrees(std::atan2(offset.x, offset.y)) - headingDegrees);
}
