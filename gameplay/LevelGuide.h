// Where the player stands and where the level wants them next, read from the level controller
// and its racing kit at one moment: the player's car with its place, heading and speed, the
// next objective's place and how far away it is, and in a race the standing. Nothing is kept
// between readings; the HUD reads it every frame. Ground-plane points are the world's (x, z);
// headings are degrees from north (+Z) towards east (+X), as the scene's yaw turns.
#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}
class Dunrik_GameController;

struct LevelGuide {
  const engine::SceneObject* car = nullptr;  // nullptr until the racing kit placed it
  glm::vec2 carPosition{0.0f};
  float headingDegrees = 0.0f;
  float speedKmh = 0.0f;  // along the car's forward axis; negative when reversing

  // In a race the player's next waypoint; otherwise the current objective's finish point.
  // Absent while no level is played, before the car is placed and for an objective without a
  // zone (a task completes it).
  std::optional<glm::vec2> objective;
  // Metres: in a race what is left of the race along the route, otherwise straight to the
  // finish point.
  float objectiveDistance = 0.0f;

  bool isRace = false;
  int place = 0;   // 1-based; 0 outside a race
  int racers = 0;  // the player and the rivals
  int lap = 0;     // the lap being driven, 1-based, never past the last
  int laps = 0;

  static LevelGuide Read(const Dunrik_GameController& controller);
  // The finish point of the objective being played, outside a race; none before set-up, after
  // the last objective, and for an objective without a zone.
  static std::optional<glm::vec3> ObjectivePoint(const Dunrik_GameController& controller);

  // The turn from the car's heading to the objective, degrees in (-180, 180], positive to the
  // right; 0 without an objective.
  float ObjectiveBearing() const;
};
