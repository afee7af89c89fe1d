// Fires enableEvent enableDelay seconds of game time after each showing of its object, and
// disableEvent at once on each hiding. Hiding before the wait ends drops the pending event
// (the wait is a routine, and hiding stops routines). Lives as long as its scene.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

class EventsTrigger : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  float enableDelay = 2.0f;  // game seconds
  engine::Event enableEvent;
  engine::Event disableEvent;

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  engine::Routine DelayedEnable();
};
