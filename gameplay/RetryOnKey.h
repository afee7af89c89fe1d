// Starts the level again when the player presses the Retry action (R, a gamepad's Y unless
// rebound): from play, from the pause menu (retryDialog, authored) and from the won and lost
// panels, as their Retry buttons do. Not while any other dialog is up (the briefing, a
// question, the settings) or a full-screen advertisement is, so a key meant for them never
// throws the run away. Checked every frame.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Dialog.h"
#include "platform/engine/ObjectRef.h"

class RetryOnKey : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored: the pause menu's dialog.
  engine::ComponentRef<engine::Dialog> retryDialog;

 protected:
  void OnUpdate() override;
};
