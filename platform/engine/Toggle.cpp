/*
 * Decides whether a press on a tick box goes through and reports the outcome. A successful press
 * uses the same setter that is registered as an operation, so both routes notify alike.
 */
#include "platform/engine/Toggle.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Spotlight.h"

namespace engine {

const ComponentType& Toggle::StaticType() {
  static const ComponentType type = ComponentType::Define<Toggle>("Toggle")
                                        .Field("isOn", &Toggle::isOn)
                                        .Field("interactable", &Toggle::interactable)
                                        .Field("onValueChanged", &Toggle::onValueChanged)
                                        .Operation("SetIsOn", &Toggle::SetIsOn);
  return type;
}

PressResult Toggle::Press() {
  if (!Owner().ActiveInHierarchy()) {
    return PressResult::Hidden;
  }
  if (!interactable) {
    return PressResult::NotInteractable;
  }
  if (Spotlight::Covers(GetEngine(), Owner())) {
    return PressResult::Covered;
  }
  SetIsOn(!isOn);
  return PressResult::Pressed;
}

void Toggle::SetIsOn(bool value) {
  if (isOn == value) {
    return;
  }
  // Stored before the event runs, so a listener reading isOn sees the new value, and one setting
  // that value again returns early.
  isOn = value;
  onValueChanged.Invoke(EventArg{value});
}

}  // namespace engine
