// The settings panel as a player meets it on the main menu and over the pause menu: a control
// pressed waits for a key or pad control, which the window hands over through the same call as
// here, a conflict named and refused, the sliders taking effect at once, everything still there
// after a relaunch, and the back key closing the panel before the menu behind it.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/InputBindings.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Slider.h"
#include "tests/fixtures/GameHarness.h"

namespace {

using engine::BindingSlot;
using engine::InputDevice;
using engine::Key;

// Opens the settings panel in a running game and compares its texts with the state of the engine's
// bindings, audio and clock. The fixture has the panel open on the main menu before a test body
// begins. Click, Offer and Slide act and then run one frame, so the texts can be read straight
// afterwards. Rebinding takes two steps: a click on a control starts a capture, and offered
// controls are then refused, ignored or bound until the capture ends. Relaunch and OpenLevel leave
// that first panel behind, so it has to be opened again after them.
constexpr std::string_view kPanel = "Canvas/SettingsPanel";
constexpr std::string_view kMessage = "Canvas/SettingsPanel/Message";
constexpr std::string_view kNitroKey = "Canvas/SettingsPanel/Controls/Nitro/Key";
constexpr std::string_view kNitroPad = "Canvas/SettingsPanel/Controls/Nitro/Pad";

class SettingsPanelTest : public ::testing::Test {
 protected:
  // The assertions sit in a void method because ASSERT macros cannot be used in a constructor.
  // After a fatal failure here GoogleTest does not run the test body.
  SettingsPanelTest() { OpenOnMainMenu(); }

  void OpenOnMainMenu() {
    harness.Game().Start("MainMenu");
    harness.Game().Frame();
    Click("Canvas/Settings");
    ASSERT_TRUE(harness.IsShown(kPanel));
  }
  // A press and the frame that shows what it did.
  void Click(std::string_view path) {
    ASSERT_EQ(harness.Game().Click(path), "") << path;
    harness.Game().Frame();
  }
  // The window's hand-over of the next key or pad control.
  void Offer(InputDevice device, std::string_view control) {
    // An offer outside a capture is not what the tests rely on: click a control first. An empty
    // name is an offer too and clears the slot being captured.
    harness.Engine().Bindings().Offer(device, control);
    harness.Game().Frame();
  }
  // The value is in percent, as the labels show it, so 40 means 40% and not 0.4. The name has to
  // match both the slider object and its label, as in MusicSlider and MusicValue.
  void Slide(std::string_view name, float value) {
    const std::string path = std::string(kPanel) + "/" + std::string(name) + "Slider";
    harness.Engine().FindByPath(path)->GetComponent<engine::Slider>()->SetValue(value);
    harness.Game().Frame();
  }
  std::string Value(std::string_view name) {
    return harness.TextAt(std::string(kPanel) + "/" + std::string(name) + "Value");
  }

  GameHarness harness;
};

TEST_F(SettingsPanelTest, EveryActionIsListedWithItsKeysAndPadControl) {
  struct Case {
    const char* row;
    const char* label;
    const char* key;
    const char* altKey;
    const char* pad;
  };
  // Case is spelled out in each element because the loop has to deduce the list's type, which bare
  // braces would not allow.
  for (const Case& c :
       {Case{"SteerLeft", "Steer left", "Left", "A", "Left stick left"},
        Case{"Throttle", "Throttle", "Up", "W", "Right trigger"},
        Case{"Handbrake", "Handbrake", "Space", "None", "Right shoulder"},
        Case{"Stinger", "Stinger", "F", "None", "Left shoulder"},
        Case{"Pause", "Pause", "P", "None", "Start"}, Case{"Retry", "Retry", "R", "None", "Y"}}) {
    SCOPED_TRACE(c.row);
    const std::string row = std::string(kPanel) + "/Controls/" + c.row;
    EXPECT_EQ(harness.TextAt(row + "/Label"), c.label);
    EXPECT_EQ(harness.TextAt(row + "/Key"), c.key);
    // A slot with no binding reads None and not an empty text.
    EXPECT_EQ(harness.TextAt(row + "/AltKey"), c.altKey);
    EXPECT_EQ(harness.TextAt(row + "/Pad"), c.pad);
  }
  EXPECT_EQ(harness.TextAt(kMessage), "Choose a control to change it");
  EXPECT_EQ(Value("Sensitivity"), "100%");
  EXPECT_EQ(Value("DeadZone"), "15%");
  EXPECT_EQ(Value("Music"), "100%");
  EXPECT_EQ(Value("Effects"), "100%");
}

TEST_F(SettingsPanelTest, AControlPressedWaitsForTheNextKeyAndRefusesAConflict) {
  Click(kNitroKey);
  EXPECT_EQ(harness.TextAt(kNitroKey), "...");
  EXPECT_EQ(harness.TextAt(kMessage), "Press a key for Nitro (Escape cancels)");

  Offer(InputDevice::Gamepad, "y");  // the other device: not for this capture
  Offer(InputDevice::Keyboard, "Space");
  // A refusal names the action that holds the key and leaves the capture open, so the next offers
  // need no new click.
  EXPECT_EQ(harness.TextAt(kMessage), "Space is already Handbrake: choose another");
  EXPECT_EQ(harness.TextAt(kNitroKey), "...") << "still waiting";
  // The refused key must stay with its first action; a binding that moved before the conflict was
  // found would show here.
  EXPECT_EQ(harness.Engine().Bindings().ActionOfKey("Space"), Key::Handbrake);
  Offer(InputDevice::Keyboard, "Tab");
  // Tab is refused for another reason than Space: it is reserved for the menus, so the message
  // names no action.
  EXPECT_EQ(harness.TextAt(kMessage), "Tab is kept for the menus: choose another");

  Offer(InputDevice::Keyboard, "N");
  EXPECT_EQ(harness.TextAt(kNitroKey), "N");
  EXPECT_EQ(harness.TextAt(kMessage), "Nitro is on N");
  EXPECT_EQ(harness.Engine().Bindings().ActionOfKey("N"), Key::Nitro);

  Click(kNitroPad);
  EXPECT_EQ(harness.TextAt(kMessage),
            "Press a gamepad button or push a stick or trigger for Nitro (B cancels)");
  // Cancelling goes through the bindings directly and not through the panel, which has to notice
  // by the next frame, put the old control back in place of the dots and say that nothing changed.
  harness.Engine().Bindings().CancelCapture();
  harness.Game().Frame();
  EXPECT_EQ(harness.TextAt(kNitroPad), "X");
  EXPECT_EQ(harness.TextAt(kMessage), "Nitro is unchanged");

  Click("Canvas/SettingsPanel/Controls/Nitro/AltKey");
  Offer(InputDevice::Keyboard, "");  // Delete: no other key
  EXPECT_EQ(harness.TextAt("Canvas/SettingsPanel/Controls/Nitro/AltKey"), "None");
  // Clearing has to reach the lookup by key as well as the label: nullopt means that Right Shift
  // triggers no action.
  EXPECT_EQ(harness.Engine().Bindings().ActionOfKey("Right Shift"), std::nullopt);
}

TEST_F(SettingsPanelTest, TheSlidersTakeEffectAtOnceAndEverythingIsThereAfterARelaunch) {
  // The fraction shows that the panel works in whole percent: 150.4 is shown as 150% and stored as
  // 150.
  Slide("Sensitivity", 150.4f);
  Slide("DeadZone", 30.0f);
  Slide("Music", 40.0f);
  Slide("Effects", 0.0f);
  EXPECT_EQ(Value("Sensitivity"), "150%");
  EXPECT_EQ(harness.Engine().Bindings().SteerSensitivity(), 150);
  EXPECT_EQ(harness.Engine().Bindings().StickDeadZone(), 30);
  EXPECT_EQ(harness.Engine().Audio().MusicVolume(), 40);
  EXPECT_EQ(harness.Engine().Audio().EffectsVolume(), 0);
  Click("Canvas/SettingsPanel/Controls/Retry/Key");
  Offer(InputDevice::Keyboard, "Backspace");

  harness.Relaunch();
  // This is read before OpenOnMainMenu on purpose, since opening the panel could itself apply the
  // stored volume and hide a start-up that does not.
  EXPECT_EQ(harness.Engine().Audio().MusicVolume(), 40) << "before the panel is ever opened";
  OpenOnMainMenu();
  EXPECT_EQ(Value("Sensitivity"), "150%");
  EXPECT_EQ(Value("DeadZone"), "30%");
  EXPECT_EQ(Value("Music"), "40%");
  EXPECT_EQ(Value("Effects"), "0%");
  EXPECT_EQ(harness.TextAt("Canvas/SettingsPanel/Controls/Retry/Key"), "Backspace");

  // The reset covers the keys and the steering sensitivity, which return to R and 100%, while the
  // music volume keeps the 40 set before the relaunch.
  Click("Canvas/SettingsPanel/ResetControls");
  EXPECT_EQ(harness.TextAt("Canvas/SettingsPanel/Controls/Retry/Key"), "R");
  EXPECT_EQ(Value("Sensitivity"), "100%");
  EXPECT_EQ(Value("Music"), "40%") << "the volumes are no controls";
}

TEST_F(SettingsPanelTest, TheBackKeyClosesThePanelAndItsCaptureBeforeTheMenuBehind) {
  // A capture is left waiting so that a single back press has to end it and close the panel
  // together.
  Click(kNitroKey);
  harness.PressBack();
  EXPECT_FALSE(harness.IsShown(kPanel));
  EXPECT_FALSE(harness.Engine().Bindings().IsCapturing()) << "no capture left waiting";
  EXPECT_FALSE(harness.IsShown("Canvas/ExitDialogue")) << "the menu did not hear the key";
  Click("Canvas/Settings");
  // The earlier prompt for Nitro must not survive the closing, or the player would be asked for a
  // key that nothing waits for.
  EXPECT_EQ(harness.TextAt(kMessage), "Choose a control to change it") << "afresh at each showing";
  Click("Canvas/SettingsPanel/Close");
  EXPECT_FALSE(harness.IsShown(kPanel));

  harness.OpenLevel("Default", 2);
  Click("Canvas/HUD/Pause");
  Click("Canvas/PauseMenu/Settings");
  EXPECT_TRUE(harness.IsShown(kPanel));
  // Frames keep running while the time scale is 0, so anything that would restart the level's
  // clock behind the panel has three seconds to do it.
  harness.Game().Wait(3.0);
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 0.0) << "the level stays paused behind it";
  harness.PressBack();
  EXPECT_FALSE(harness.IsShown(kPanel));
  // One back press takes away one layer: the panel goes, and the pause menu under it stays open.
  EXPECT_TRUE(harness.IsShown("Canvas/PauseMenu"));
}

}  // namespace
