/*
 * Ties the component's authored fields to its members and turns showings and hidings into events:
 * OnShow starts a routine that waits out enableDelay before invoking enableEvent, while OnHide
 * invokes disableEvent directly.
 */
#include "gameplay/EventsTrigger.h"

#include "platform/engine/ComponentType.h"

const engine::ComponentType& EventsTrigger::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<EventsTrigger>("EventsTrigger")
          .Field("enableDelay", &EventsTrigger::enableDelay)
          .Field("enableEvent", &EventsTrigger::enableEvent)
          .Field("disableEvent", &EventsTrigger::disableEvent);
  return type;
}

void EventsTrigger::OnShow() {
  StartRoutine(DelayedEnable());
}

void EventsTrigger::OnHide() {
  disableEvent.Invoke();
}

engine::Routine EventsTrigger::DelayedEnable() {
  co_await engine::WaitForSeconds(engine::GameSeconds{enableDelay});
  enableEvent.Invoke();
}
