// The camera-following arrow: every physics step gives its object the world rotation of Arrow,
// which, when empty, is looked up as the first child of the object tagged "MainCamera" (the
// copy then starts at the next step). Stops with the game clock, as physics steps do.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

class CopyArrowRotation : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored, or found at run time when empty.
  engine::ObjectRef Arrow;

 protected:
  void OnPhysicsStep() override;

 private:
  void FindArrow();
};
