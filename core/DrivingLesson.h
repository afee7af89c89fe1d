// What the driving lesson of the level being played asks of the driver now, for a driver that
// is not the player: the autopilot does it, so a lesson never holds up a level the autopilot
// plays. The lesson's car watcher implements it and is registered with GameManager while it
// watches, so core and the levels reach it without including the tutorials.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/engine/EnumNames.h"

// Nothing: no lesson is running (or it is over). Wait: the lesson is running but takes no
// answer now (the pause after an answer).
enum class LessonAsk {
  Nothing,
  Wait,
  Accelerate,
  Steer,
  StopAndReverse,
  HandbrakeTurn,
  Nitro,
  ReachGate
};

template <>
struct engine::EnumNames<LessonAsk> {
  static constexpr std::array<std::string_view, 8> kNames = {
      "Nothing",        "Wait",          "Accelerate", "Steer",
      "StopAndReverse", "HandbrakeTurn", "Nitro",      "ReachGate"};
};

class DrivingLesson {
 public:
  virtual LessonAsk Asked() const = 0;
  // Where the gate that ReachGate asks for stands; none when the lesson has no gate.
  virtual std::optional<glm::vec3> GatePoint() const = 0;

 protected:
  // Not deleted through this interface: the scene owns the watcher.
  ~DrivingLesson() = default;
};
