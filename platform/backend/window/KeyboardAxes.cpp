/*
 * Moves each axis by at most rate times seconds a call, so its speed doesn't depend on the frame
 * rate.
 */
#include "platform/backend/window/KeyboardAxes.h"

#include <cmath>

namespace backend {
namespace {

float Approach(float current, float target, float pressPerSecond, float seconds) {
  // From 0.6 with the opposite key held, the axis drops to 0 and takes this call's step from
  // there.
  if (target * current < 0.0f) {
    current = 0.0f;
  }
  const float step = (target == 0.0f ? KeyboardAxes::kReleasePerSecond : pressPerSecond) * seconds;
  // Exactly: a last step smaller than any tolerance still has to land on the end.
  if (std::fabs(target - current) <= step) {
    return target;
  }
  return current + (target > current ? step : -step);
}

// Both keys held cancel to 0, which Approach treats as letting go.
float Pair(bool positive, bool negative) {
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

}  // namespace

void KeyboardAxes::Update(const Held& held, float seconds, float steerSpeed) {
  const float pedal = Pair(held.up, held.down);
  throttle_ =
      Approach(throttle_, pedal, pedal < 0.0f ? kBrakePerSecond : kThrottlePerSecond, seconds);
  steer_ = Approach(steer_, Pair(held.right, held.left), kSteerPerSecond * steerSpeed, seconds);
}

}  // namespace backend
