// One action's row of the settings panel: the action's name and its three controls (a key, an
// alternative key, the gamepad's), each a button that starts capturing a new control for its
// slot. The parts are authored on the row, so a row that lacks one fails its part's load. The
// texts follow the bindings: written when the row is shown and at every change (checked each
// frame by the bindings' revision).
#pragma once

#include <array>

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/InputBindings.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

class BindingRow : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored, all required: the action by name ("Nitro"), the name text and a button per slot,
  // each with a text of its own.
  engine::Key action = engine::Key::Back;
  engine::ComponentRef<engine::Text> label;
  engine::ComponentRef<engine::Button> key;
  engine::ComponentRef<engine::Button> altKey;
  engine::ComponentRef<engine::Button> pad;

 protected:
  void OnCreate() override;
  void OnShow() override;
  void OnUpdate() override;

 private:
  void ShowBindings();

  int shownRevision_ = -1;
};
