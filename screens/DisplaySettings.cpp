/*
 * Connects the display controls with the engine's display preferences in both directions. A
 * control's action calls a setter, which writes through a short-lived DisplayPreferences over the
 * engine's settings; ShowValues reads the same settings back into the controls when the panel is
 * shown and on every frame. The panel holds no values of its own, so a change made elsewhere
 * appears without any message to it.
 */
#include "screens/DisplaySettings.h"

#include <string>

#include "platform/engine/ComponentType.h"
#include "platform/engine/DisplayPreferences.h"
#include "platform/engine/Engine.h"

using engine::DisplayPreferences;

const engine::ComponentType& DisplaySettings::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<DisplaySettings>("DisplaySettings")
          .RequiredField("fullscreenToggle", &DisplaySettings::fullscreenToggle)
          .RequiredField("fullscreenCheck", &DisplaySettings::fullscreenCheck)
          .RequiredField("uiScaleText", &DisplaySettings::uiScaleText)
          .RequiredField("smallerButton", &DisplaySettings::smallerButton)
          .RequiredField("largerButton", &DisplaySettings::largerButton)
          .RequiredField("colourBlindToggle", &DisplaySettings::colourBlindToggle)
          .RequiredField("colourBlindCheck", &DisplaySettings::colourBlindCheck)
          .Operation("SetFullscreen", &DisplaySettings::SetFullscreen)
          .Operation("SmallerUi", &DisplaySettings::SmallerUi)
          .Operation("LargerUi", &DisplaySettings::LargerUi)
          .Operation("SetColourBlindMode", &DisplaySettings::SetColourBlindMode);
  return type;
}

void DisplaySettings::OnShow() {
  // Each control carries exactly this one action, however often the part is shown.
  const engine::ObjectRef self = Owner().Ref();
  if (fullscreenToggle) {
    // The toggle's reference is captured by value and tested as well, because the action reads the
    // new state from it.
    fullscreenToggle->onValueChanged.SetAction([self, this, box = fullscreenToggle] {
      if (self && box) {
        SetFullscreen(box->isOn);
      }
    });
  }
  if (colourBlindToggle) {
    colourBlindToggle->onValueChanged.SetAction([self, this, box = colourBlindToggle] {
      if (self && box) {
        SetColourBlindMode(box->isOn);
      }
    });
  }
  if (smallerButton) {
    smallerButton->onClick.SetAction([self, this] {
      if (self) {
        SmallerUi();
      }
    });
  }
  if (largerButton) {
    largerButton->onClick.SetAction([self, this] {
      if (self) {
        LargerUi();
      }
    });
  }
  ShowValues();
}

void DisplaySettings::OnUpdate() {
  // F11 switches fullscreen behind the panel's back; the tick box says what the window does.
  ShowValues();
}

namespace {

void ShowTicked(const engine::ComponentRef<engine::Toggle>& box, const engine::ObjectRef& check,
                bool on) {
  if (box) {
    // A notifying write would run the action set in OnShow and send the value just read back into
    // the settings.
    box->SetIsOnWithoutNotify(on);
  }
  // The tick mark is an object of its own, so it has to be shown or hidden along with the toggle's
  // state.
  engine::SetShown(check, on);
}

}  // namespace

void DisplaySettings::ShowValues() {
  const DisplayPreferences display(GetEngine().Settings());
  const int percent = display.UiScalePercent();
  ShowTicked(fullscreenToggle, fullscreenCheck, display.Fullscreen());
  ShowTicked(colourBlindToggle, colourBlindCheck, display.ColourBlindMode());
  if (uiScaleText) {
    uiScaleText->SetText(std::to_string(percent) + "%");
  }
  // Each button goes dead at its end of the range: at kMinUiScale only the larger one responds, at
  // kMaxUiScale only the smaller.
  if (smallerButton) {
    smallerButton->SetInteractable(percent > DisplayPreferences::kMinUiScale);
  }
  if (largerButton) {
    largerButton->SetInteractable(percent < DisplayPreferences::kMaxUiScale);
  }
}

void DisplaySettings::SetFullscreen(bool on) {
  // No refresh is needed here, as the next OnUpdate reads the preference back into the tick box.
  DisplayPreferences(GetEngine().Settings()).SetFullscreen(on);
}

void DisplaySettings::SmallerUi() {
  StepUiScale(-kStepPercent);
}

void DisplaySettings::LargerUi() {
  StepUiScale(kStepPercent);
}

void DisplaySettings::StepUiScale(int percent) {
  DisplayPreferences display(GetEngine().Settings());
  // The step is added to the stored percentage, not to the text on show, and its sign gives the
  // direction.
  display.SetUiScalePercent(display.UiScalePercent() + percent);
  // Refreshing at once brings the text and both buttons' limits in line with the new scale without
  // waiting for the next OnUpdate.
  ShowValues();
}

void DisplaySettings::SetColourBlindMode(bool on) {
  DisplayPreferences(GetEngine().Settings()).SetColourBlindMode(on);
}
