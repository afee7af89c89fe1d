// A text that names the controls of the device the player uses now: the text on its object
// shows keyboard or gamepad, whichever the player used last (InputState::Device), and changes
// with it. The authored texts name controls by action ("{keys:Throttle}", "{pad:Nitro}",
// InputBindings::NameControls), so a rebinding shows at once. Checked every frame while shown.
#pragma once

#include <string>

#include "platform/engine/Component.h"

class DeviceText : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  std::string keyboard;
  std::string gamepad;

 protected:
  // Every showing, so the text is right from its first frame on screen.
  void OnShow() override;
  void OnUpdate() override;

 private:
  void Write();
};
