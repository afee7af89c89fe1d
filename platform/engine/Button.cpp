/*
 * Press tests visibility, then the interactable flag, then the spotlight, and the first test that
 * fails decides the result. A button both hidden and not interactable therefore reports Hidden.
 */
#include "platform/engine/Button.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Spotlight.h"

namespace engine {

const ComponentType& Button::StaticType() {
  static const ComponentType type = ComponentType::Define<Button>("Button")
                                        .Field("interactable", &Button::interactable)
                                        .Field("onClick", &Button::onClick)
                                        .Operation("SetInteractable", &Button::SetInteractable);
  return type;
}

PressResult Button::Press() {
  if (!Owner().ActiveInHierarchy()) {
    return PressResult::Hidden;
  }
  if (!interactable) {
    return PressResult::NotInteractable;
  }
  if (Spotlight::Covers(GetEngine(), Owner())) {
    return PressResult::Covered;
  }
  // The click handlers run inside this call, before the caller gets its result.
  onClick.Invoke();
  return PressResult::Pressed;
}

}  // namespace engine
