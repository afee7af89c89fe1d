// A UI button: pressing it runs its click event (authored calls, then code actions) when the
// button is shown and interactable and no tutorial step's spotlight lies over it (Spotlight).
// The window's pointer and the headless script press it through the same call.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

enum class PressResult { Pressed, Hidden, NotInteractable, Covered };

class Button : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  PressResult Press();
  void SetInteractable(bool value) { interactable = value; }

  bool interactable = true;
  Event onClick;
};

}  // namespace engine
