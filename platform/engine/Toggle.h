// A UI tick box: pressing it flips it and runs its change event with the new state, which
// authored calls may take as their argument.
#pragma once

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

class Toggle : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  // The pointer's and the script's press: flips the state when shown and interactable and no
  // spotlight lies over it.
  PressResult Press();
  // Both set the state; only SetIsOn notifies, and only when it changed.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value) { isOn = value; }

  bool isOn = false;
  bool interactable = true;
  Event onValueChanged{ArgKind::Bool};
};

}  // namespace engine
