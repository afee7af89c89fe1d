// The autopilot's way through a driving lesson (DrivingLesson): it does what the lesson asks
// with the player's own controls, the engine's driving axes, its handbrake key and the nitro
// button, as a player would, heading for the lesson's gate while it gathers speed so the car keeps
// to its road, and brakes to wait between asks. The gate itself, and whatever follows the lesson,
// it leaves to the racing kit's driver. A plain helper of Autopilot, driven every frame.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "core/DrivingLesson.h"

namespace engine {
class InputState;
}
namespace vehicle {
class CarController;
}

class LessonDrill {
 public:
  // One frame of the ask on the player's controls. False, touching nothing, for an ask the
  // racing kit's driver takes (Nothing, ReachGate).
  bool Drive(engine::InputState& input, LessonAsk ask, const vehicle::CarController& car,
             const std::optional<glm::vec3>& gate);
  // Lets go of the controls it held: axes at rest, handbrake up. Nothing when it held none.
  void Release(engine::InputState& input);
  // The frame's drive taps the nitro, as the HUD's nitro button does: a key pressed inside a
  // frame would be gone before the nitro reads it.
  bool TapsNitro() const { return tapsNitro_; }

 private:
  struct Controls {
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    bool handbrake = false;
    bool nitro = false;
  };
  Controls For(LessonAsk ask, const vehicle::CarController& car,
               const std::optional<glm::vec3>& gate);
  // Steering that turns the car's nose towards the point; straight on without one.
  static float SteerTowards(const vehicle::CarController& car,
                            const std::optional<glm::vec3>& point);

  bool holding_ = false;
  LessonAsk ask_ = LessonAsk::Nothing;  // the ask being done; its progress below
  bool turning_ = false;                // up to speed for the handbrake turn
  int frames_ = 0;                      // frames spent on the ask
  bool tapsNitro_ = false;
};
