/*
 * Turns clock readings into per-frame real and game time, and splits game time into fixed physics
 * steps.
 */
#include "platform/engine/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

RealSeconds SteadyClock::Now() const {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return {std::chrono::duration<double>(since).count()};
}

GameTime::GameTime(const Clock& clock) : clock_(clock), start_(clock.Now()) {}

void GameTime::BeginFrame() {
  const RealSeconds now{clock_.Now().value - start_.value};
  realDelta_ = {std::max(0.0, now.value - realNow_.value)};
  realNow_ = now;
  gameDelta_ = {std::min(realDelta_.value, kMaxFrameSeconds) * TimeScale()};
  gameNow_.value += gameDelta_.value;
  physicsAccumulator_ += gameDelta_.value;
  ++frame_;
}

int GameTime::TakePhysicsSteps() {
  int steps = 0;
  // The tolerance accepts a sum just short of a step, and the remainder carries over. From an
  // empty accumulator, a capped frame of 1/3 s at scale 1 gives 20 steps.
  while (physicsAccumulator_ + kEpsilon >= kPhysicsStepSeconds) {
    physicsAccumulator_ -= kPhysicsStepSeconds;
    ++steps;
  }
  return steps;
}

}  // namespace engine
