/*
 * Shows and edits the engine's control, steering and volume settings. The values live in the
 * engine's bindings and audio, not here: a moved slider runs Apply, which writes the sliders to
 * the engine, and ShowValues reads the results back. The message line runs on its own path:
 * OnUpdate compares the bindings' revision with shownRevision_ and calls ShowMessage when they
 * differ. OnShow notes the revision of the moment, so that an outcome from before is not told
 * again.
 */
#include "screens/SettingsPanel.h"

#include <cmath>
#include <string>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputBindings.h"

namespace {

// Rounds to the nearest whole percent: 49.6 becomes 50, where a plain cast would cut it to 49.
int Percent(float value) {
  return static_cast<int>(std::lround(value));
}

void Show(engine::Slider* slider, engine::Text* text, int percent) {
  if (slider != nullptr) {
    // A notifying setter would run Apply, which ends in ShowValues and so comes back here.
    slider->SetValueWithoutNotify(static_cast<float>(percent));
  }
  if (text != nullptr) {
    text->SetText(std::to_string(percent) + "%");
  }
}

std::string ActionOf(const engine::BindOutcome& outcome) {
  return std::string(engine::ActionLabel(outcome.action));
}

// The text names the way out that suits the slot: Escape for keys, B for the gamepad, and Delete
// only for the second key, which may be left empty.
std::string Waiting(const std::pair<engine::Key, engine::BindingSlot>& capture) {
  const std::string action(engine::ActionLabel(capture.first));
  switch (capture.second) {
    case engine::BindingSlot::Key:
      return "Press a key for " + action + " (Escape cancels)";
    case engine::BindingSlot::AltKey:
      return "Press another key for " + action + " (Delete for none, Escape cancels)";
    case engine::BindingSlot::Pad:
      break;
  }
  return "Press a gamepad button or push a stick or trigger for " + action + " (B cancels)";
}

// A conflict names the action that already holds the control, taken from outcome.holder, not the
// action being changed. A cancelled capture leaves the switch and is told as unchanged.
std::string Told(const engine::BindOutcome& outcome) {
  const std::string control = engine::ControlLabel(outcome.slot, outcome.control);
  switch (outcome.result) {
    case engine::BindOutcome::Result::Bound:
      return ActionOf(outcome) + " is on " + control;
    case engine::BindOutcome::Result::Cleared:
      return ActionOf(outcome) + " has no other key";
    case engine::BindOutcome::Result::Conflict:
      return control + " is already " + std::string(engine::ActionLabel(outcome.holder)) +
             ": choose another";
    case engine::BindOutcome::Result::NotBindable:
      return control + " is kept for the menus: choose another";
    case engine::BindOutcome::Result::Cancelled:
      break;
  }
  return ActionOf(outcome) + " is unchanged";
}

}  // namespace

const engine::ComponentType& SettingsPanel::StaticType() {
  using Self = SettingsPanel;
  static const engine::ComponentType type =
      engine::ComponentType::Define<Self>("SettingsPanel")
          .Field("message", &Self::message)
          .Field("sensitivitySlider", &Self::sensitivitySlider)
          .Field("sensitivityValue", &Self::sensitivityValue)
          .Field("deadZoneSlider", &Self::deadZoneSlider)
          .Field("deadZoneValue", &Self::deadZoneValue)
          .Field("musicSlider", &Self::musicSlider)
          .Field("musicValue", &Self::musicValue)
          .Field("effectsSlider", &Self::effectsSlider)
          .Field("effectsValue", &Self::effectsValue)
          .Field("resetButton", &Self::resetButton)
          .Field("closeButton", &Self::closeButton);
  return type;
}

void SettingsPanel::OnCreate() {
  // The panel owns its controls, its children: the actions never outlive it.
  for (engine::Slider* slider :
       {sensitivitySlider.Get(), deadZoneSlider.Get(), musicSlider.Get(), effectsSlider.Get()}) {
    if (slider != nullptr) {
      slider->onValueChanged.AddAction([this] { Apply(); });
    }
  }
  if (engine::Button* reset = resetButton.Get()) {
    reset->onClick.AddAction([this] {
      // ShowValues follows because the reset works on the engine's side, and the sliders would
      // otherwise go on showing what they held before.
      GetEngine().Bindings().ResetToDefaults();
      ShowValues();
    });
  }
  if (engine::Button* close = closeButton.Get()) {
    close->onClick.AddAction([this] { Owner().SetActive(false); });
  }
}

// Writes all four settings whichever slider moved; the others still hold what ShowValues last put
// there, so they are written back as they were. A slider that is not set leaves its setting alone.
void SettingsPanel::Apply() {
  engine::Engine& engine = GetEngine();
  if (const engine::Slider* slider = sensitivitySlider.Get()) {
    engine.Bindings().SetSteerSensitivity(Percent(slider->value));
  }
  if (const engine::Slider* slider = deadZoneSlider.Get()) {
    engine.Bindings().SetStickDeadZone(Percent(slider->value));
  }
  if (const engine::Slider* slider = musicSlider.Get()) {
    engine.Audio().SetMusicVolume(Percent(slider->value));
  }
  if (const engine::Slider* slider = effectsSlider.Get()) {
    engine.Audio().SetEffectsVolume(Percent(slider->value));
  }
  // Reading back puts the slider on the stored number: one dragged to 49.6 is passed on as 50, and
  // slider and text then show what the engine reports.
  ShowValues();
}

void SettingsPanel::OnShow() {
  // Must precede ShowMessage, which compares the current revision with this one; the two are then
  // equal, and an old outcome stays untold.
  revisionWhenShown_ = GetEngine().Bindings().Revision();
  ShowValues();
  ShowMessage();
}

void SettingsPanel::OnUpdate() {
  // The text is rebuilt only when the revision has moved, not on every frame.
  if (GetEngine().Bindings().Revision() != shownRevision_) {
    ShowMessage();
  }
}

void SettingsPanel::OnHide() {
  // A capture left waiting would take the next key pressed anywhere.
  GetEngine().Bindings().CancelCapture();
}

void SettingsPanel::ShowValues() {
  engine::Engine& engine = GetEngine();
  Show(sensitivitySlider.Get(), sensitivityValue.Get(), engine.Bindings().SteerSensitivity());
  Show(deadZoneSlider.Get(), deadZoneValue.Get(), engine.Bindings().StickDeadZone());
  Show(musicSlider.Get(), musicValue.Get(), engine.Audio().MusicVolume());
  Show(effectsSlider.Get(), effectsValue.Get(), engine.Audio().EffectsVolume());
}

void SettingsPanel::ShowMessage() {
  const engine::InputBindings& bindings = GetEngine().Bindings();
  // Noted before the test for the text, so a panel without a message line does not call this again
  // on every frame.
  shownRevision_ = bindings.Revision();
  engine::Text* text = message.Get();
  if (text == nullptr) {
    return;
  }
  if (const auto capture = bindings.Capture()) {
    const auto& last = bindings.LastOutcome();
    // A refused control keeps the capture waiting: the refusal says so, then what to press.
    text->SetText(last ? Told(*last) : Waiting(*capture));
  } else if (const auto& last = bindings.LastOutcome();
             last && bindings.Revision() != revisionWhenShown_) {
    // If the panel was shown at revision 7, an outcome already there at 7 is passed over; once the
    // revision is 8, the last outcome is told here.
    text->SetText(Told(*last));
  } else {
    text->SetText("Choose a control to change it");
  }
}
