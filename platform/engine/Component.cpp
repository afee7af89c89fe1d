/*
 * Forwards routines and delayed calls to the engine's timers, passing this component as their
 * owner so that they can be stopped together.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

namespace engine {

// Timers must not keep a destroyed owner. A component that was never attached has no owner_ to
// reach the engine through, so it skips this.
Component::~Component() {
  if (owner_ != nullptr) {
    GetEngine().Timers().StopAll(this);
  }
}

// Needs owner_ set, so neither this nor the timer helpers work in a constructor.
Engine& Component::GetEngine() const {
  return owner_->GetEngine();
}

RoutineId Component::StartRoutine(Routine routine) {
  return GetEngine().Timers().Start(this, std::move(routine));
}

void Component::StopRoutines() {
  GetEngine().Timers().StopRoutines(this);
}

CallId Component::CallAfter(GameSeconds delay, std::function<void()> fn) {
  return GetEngine().Timers().After(this, delay, std::move(fn));
}

CallId Component::CallAfter(RealSeconds delay, std::function<void()> fn) {
  return GetEngine().Timers().After(this, delay, std::move(fn));
}

CallId Component::CallEvery(GameSeconds firstDelay, GameSeconds interval,
                            std::function<void()> fn) {
  return GetEngine().Timers().Every(this, firstDelay, interval, std::move(fn));
}

void Component::CancelCalls() {
  GetEngine().Timers().CancelCalls(this);
}

}  // namespace engine
