// The Display part of the settings: a tick box for fullscreen, the UI scale shown as a
// percentage with a smaller and a larger step, and a tick box for the colour-blind-safe mode.
// The part wires its own controls when shown. Each change goes into the display settings at once
// (engine::DisplayPreferences), so the window and the UI follow in the next frame. The controls
// show the stored values whenever the part is shown and follow changes made elsewhere (F11) in
// every frame. Lives as long as its scene.
#pragma once

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"

class DisplaySettings : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // A press of Smaller or Larger moves the UI scale this many percent.
  static constexpr int kStepPercent = 25;

  // Authored, all required. A tick box's mark is shown while it is on.
  engine::ComponentRef<engine::Toggle> fullscreenToggle;
  engine::ObjectRef fullscreenCheck;
  engine::ComponentRef<engine::Text> uiScaleText;  // "125%"
  engine::ComponentRef<engine::Button> smallerButton;
  engine::ComponentRef<engine::Button> largerButton;
  engine::ComponentRef<engine::Toggle> colourBlindToggle;
  engine::ObjectRef colourBlindCheck;

  void OnShow() override;
  void OnUpdate() override;

  // What the controls do; authored events elsewhere may call them too.
  void SetFullscreen(bool on);
  void SmallerUi();
  void LargerUi();
  void SetColourBlindMode(bool on);

 private:
  void ShowValues();
  void StepUiScale(int percent);
};
