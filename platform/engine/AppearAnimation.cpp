/*
 * Computes an object's size factor from elapsed time. OnUpdate advances elapsed_, and Scale turns
 * it into a factor using the delay and duration that Rebuild last copied, so edits to the public
 * fields reach Scale only after another Rebuild.
 */
#include "platform/engine/AppearAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"

namespace engine {

const ComponentType& AppearAnimation::StaticType() {
  static const ComponentType type = ComponentType::Define<AppearAnimation>("AppearAnimation")
                                        .Field("enabled", &AppearAnimation::enabled)
                                        .Field("startDelay", &AppearAnimation::startDelay)
                                        .Field("duration", &AppearAnimation::duration)
                                        .Operation("Rebuild", &AppearAnimation::Rebuild)
                                        .Operation("Restart", &AppearAnimation::Restart);
  return type;
}

void AppearAnimation::Rebuild() {
  // Negative settings count as zero.
  builtDelay_ = std::max(0.0f, startDelay);
  builtDuration_ = std::max(0.0f, duration);
}

void AppearAnimation::Restart() {
  elapsed_ = 0.0f;
}

float AppearAnimation::Scale() const {
  if (!enabled) {
    return 1.0f;
  }
  const float t = elapsed_ - builtDelay_;
  if (t <= 0.0f) {
    return 0.0f;
  }
  // Tested before the division below, so a zero duration jumps straight to full size once the
  // delay has passed.
  if (builtDuration_ <= 0.0f || t >= builtDuration_) {
    return 1.0f;
  }
  // Ease out with a slight overshoot, the usual "pop" of a menu button.
  const float x = t / builtDuration_ - 1.0f;
  constexpr float kOvershoot = 1.70158f;
  // x runs from -1 to 0, giving 0 at the start and 1 at the end. Halfway, x = -0.5 gives about
  // 1.09, already past full size.
  return 1.0f + (kOvershoot + 1.0f) * x * x * x + kOvershoot * x * x;
}

void AppearAnimation::OnUpdate() {
  // Time stops adding up once the animation has ended, and holds while it is disabled.
  if (enabled && elapsed_ < builtDelay_ + builtDuration_) {
    elapsed_ += static_cast<float>(GetEngine().Time().Delta().value);
  }
}

}  // namespace engine
