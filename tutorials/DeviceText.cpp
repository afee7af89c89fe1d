/*
 * Picks one of two authored texts by the device in use and passes it through NameControls on every
 * call of Write, keeping no copy of the last result, so a device change or a rebinding needs no
 * event to show.
 */
#include "tutorials/DeviceText.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputBindings.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"

const engine::ComponentType& DeviceText::StaticType() {
  static const engine::ComponentType type = engine::ComponentType::Define<DeviceText>("DeviceText")
                                                .RequiredField("keyboard", &DeviceText::keyboard)
                                                .RequiredField("gamepad", &DeviceText::gamepad);
  return type;
}

void DeviceText::OnShow() {
  Write();
}

void DeviceText::OnUpdate() {
  Write();
}

void DeviceText::Write() {
  // An object without a Text component is left alone.
  if (auto* text = Owner().GetComponent<engine::Text>()) {
    const bool gamepadInUse = GetEngine().Input().Device() == engine::InputDevice::Gamepad;
    text->SetText(GetEngine().Bindings().NameControls(gamepadInUse ? gamepad : keyboard));
  }
}
