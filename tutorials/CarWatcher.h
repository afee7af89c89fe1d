// Watches the player's car (the object tagged "Player") through a driving lesson
// (GameTutorial) and answers the message on screen once the car does what it asks: a speed
// reached, a steering angle held, a stop and then reverse, a slide on the handbrake (the tail
// swinging out), a nitro spent (at once when the player holds none). The gate's own trigger answers
// the ask to reach it; the watcher shows the gate while that message is up. It reads the car, not
// the keys, so it answers the autopilot's driving as a player's, and it tells the autopilot what
// the lesson asks (DrivingLesson). Checks every frame while the game clock runs; registered with
// GameManager from its first frame to its removal.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/DrivingLesson.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "tutorials/GameTutorial.h"

namespace vehicle {
class CarController;
}

class CarWatcher : public engine::Component, public DrivingLesson {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  engine::ComponentRef<GameTutorial> lesson;
  std::vector<LessonAsk> asks;  // what message 1, 2, ... asks, in message order
  engine::ObjectRef gate;       // hidden until its message is up
  float speedKmh = 25.0f;       // Accelerate: forward speed reached
  float steerDegrees = 10.0f;   // Steer: front wheels turned at least this far ...
  float steerSeconds = 0.6f;    // ... for this long (game time) while rolling
  float stopKmh = 1.0f;         // StopAndReverse: at a standstill below this ...
  float reverseKmh = 4.0f;      // ... then backing up at least this fast
  // HandbrakeTurn: the car goes this far off where it heads (its slip angle) on the handbrake.
  float slideDegrees = 8.0f;

  LessonAsk Asked() const override;
  std::optional<glm::vec3> GatePoint() const override;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnRemove() override;

 private:
  // The player's car, found once it is there.
  vehicle::CarController* Car();
  // Whether the car answers the ask in this frame; keeps the progress of asks done in stages.
  bool Answers(LessonAsk ask, const vehicle::CarController& car);
  // The angle between the car's heading and its way over the ground; 0 while nearly still.
  float SlipDegrees(const vehicle::CarController& car) const;
  int NitroHeld() const;

  engine::ComponentRef<vehicle::CarController> car_;
  int watched_ = 0;  // the message the progress below belongs to
  float steerHeld_ = 0.0f;
  bool stopped_ = false;
  int nitroHeld_ = 0;  // nitros in the inventory when the message came up
};
