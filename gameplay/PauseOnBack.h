// Pauses the level when the player presses the back key (Escape, a gamepad's B), the Pause
// action (with no dialog up, as the back key would close that first) or the window loses focus, as
// a phone game pauses when sent to the background: fires its authored pause event (show the pause
// menu, PauseGame) once per press or loss, only while the level is being played and the clock runs.
// Checked every frame.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class PauseOnBack : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  engine::Event onPause;

 protected:
  void OnUpdate() override;

 private:
  bool wasFocused_ = true;
};
