// The settings panel, one part (Settings/SettingsPanel) that the main menu and the pause menu
// take in: the controls of every action (BindingRow), the steering's sensitivity and the sticks'
// dead zone, the music and effects volumes, each taking effect at once and kept in the settings
// store. The panel wires its own sliders and buttons, so it works wherever it is included. A line
// under the controls says what a capture waits for and how the last one ended (a conflict is named
// and refused). Hiding the panel ends a capture. The sliders show the stored values at every
// showing; the message follows the bindings every frame.
#pragma once

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"

class SettingsPanel : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored: the message line, a slider with its value text for each setting (in percent), the
  // button that puts the controls back to their defaults and the one that closes the panel.
  engine::ComponentRef<engine::Text> message;
  engine::ComponentRef<engine::Slider> sensitivitySlider;
  engine::ComponentRef<engine::Text> sensitivityValue;
  engine::ComponentRef<engine::Slider> deadZoneSlider;
  engine::ComponentRef<engine::Text> deadZoneValue;
  engine::ComponentRef<engine::Slider> musicSlider;
  engine::ComponentRef<engine::Text> musicValue;
  engine::ComponentRef<engine::Slider> effectsSlider;
  engine::ComponentRef<engine::Text> effectsValue;
  engine::ComponentRef<engine::Button> resetButton;
  engine::ComponentRef<engine::Button> closeButton;

 protected:
  void OnCreate() override;
  void OnShow() override;
  void OnUpdate() override;
  void OnHide() override;

 private:
  // Takes every slider's value into the settings.
  void Apply();
  void ShowValues();
  void ShowMessage();

  int shownRevision_ = -1;
  int revisionWhenShown_ = -1;  // what happened before this showing is not told
};
