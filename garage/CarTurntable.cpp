/*
 * Keeps one accumulated angle for the platform and a countdown for a car's slide. Present starts
 * the countdown; OnUpdate adds the frame's turn to the angle and calls Slide, which advances the
 * countdown, adds the swing and writes both transforms.
 */
#include "garage/CarTurntable.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputState.h"
#include "platform/engine/SceneObject.h"

namespace {

// Fast at first, settling gently onto the platform.
float EaseOut(float share) {
  // A cubic ease: half the time (0.5) gives 1 - 0.125 = 0.875 of the way.
  const float left = 1.0f - std::clamp(share, 0.0f, 1.0f);
  return 1.0f - left * left * left;
}

}  // namespace

const engine::ComponentType& CarTurntable::StaticType() {
  using Self = CarTurntable;
  static const engine::ComponentType type =
      engine::ComponentType::Define<Self>("CarTurntable")
          .Field("degreesPerSecond", &Self::degreesPerSecond)
          .Field("dragDegrees", &Self::dragDegrees)
          .Field("stickDegreesPerSecond", &Self::stickDegreesPerSecond)
          .Field("switchSeconds", &Self::switchSeconds)
          .Field("switchDegrees", &Self::switchDegrees)
          .Field("slideFrom", &Self::slideFrom)
          .Field("Cars", &Self::Cars)
          .Operation("Present", &Self::Present);
  return type;
}

void CarTurntable::Present(int direction) {
  direction_ = direction < 0 ? -1 : 1;
  switchLeft_ = std::max(switchSeconds, 0.0f);
  // No time passes here, but the cars move to their starting offset at once instead of waiting for
  // the next update.
  Slide(0.0f);
}

void CarTurntable::OnUpdate() {
  engine::Engine& engine = GetEngine();
  const auto seconds = static_cast<float>(engine.Time().Delta().value);
  const engine::InputState& input = engine.Input();
  // The own turn and the stick are rates, so they are scaled by the frame time; the drag is a
  // distance already covered and is not.
  angle_ += degreesPerSecond * seconds + dragDegrees * input.WorldDrag() +
            stickDegreesPerSecond * input.GetAxis(engine::Axis::Look) * seconds;
  // Keeps the angle small so that float precision holds over a long stay; the sign is kept.
  angle_ = std::fmod(angle_, 360.0f);
  Slide(seconds);
}

void CarTurntable::Slide(float seconds) {
  float offset = 0.0f;  // share of the slide still to go
  if (switchLeft_ > 0.0f) {
    const float before = EaseOut(1.0f - switchLeft_ / switchSeconds);
    switchLeft_ = std::max(0.0f, switchLeft_ - seconds);
    const float now = EaseOut(1.0f - switchLeft_ / switchSeconds);
    // Adds only this frame's share of the swing, so the shares of a full slide sum to
    // switchDegrees. With the defaults, 0.3 s in, 61.25 of the 70 degrees are done and the offset
    // is 0.125.
    angle_ += static_cast<float>(direction_) * switchDegrees * (now - before);
    offset = 1.0f - now;
  }
  engine::SceneObject& platform = Owner();
  platform.LocalTransform().localRotation =
      glm::angleAxis(glm::radians(angle_), glm::vec3(0.0f, 1.0f, 0.0f));
  if (engine::SceneObject* cars = Cars.Get()) {
    // The slide runs straight across the room, whatever the platform's turn.
    const glm::vec3 across = slideFrom * (static_cast<float>(direction_) * offset);
    // Cars is a child of the platform, so the world offset is turned back by the platform's
    // rotation, which must already be written above.
    cars->LocalTransform().localPosition = glm::inverse(platform.Rotation()) * across;
  }
}
