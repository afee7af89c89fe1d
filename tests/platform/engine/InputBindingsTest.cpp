// The player's controls: defaults, rebinding kept across a relaunch, conflicts and the menus'
// own keys refused, the capture the settings panel starts and the window finishes, the steering
// feel, and damaged saved values falling back to their defaults with a warning.
#include "platform/engine/InputBindings.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

using engine::BindingSlot;
using engine::BindOutcome;
using engine::InputDevice;
using engine::Key;
using Result = engine::BindOutcome::Result;

// Holds one store and the bindings built on it. Bindings() and Store() create the pair on first
// use and Relaunch() replaces it, so a reference taken from any of them is dead after the next
// Relaunch().
class InputBindingsTest : public ::testing::Test {
 protected:
  // A fresh store and bindings over the same data directory, as a relaunch reads them.
  engine::InputBindings& Relaunch() {
    // The bindings go before the store they were built from is replaced. The new store is
    // constructed before the assignment destroys the old one, so a setting written only in the old
    // store's destructor would come too late to be read.
    bindings_.reset();
    store_ = std::make_unique<engine::SettingsStore>();
    bindings_ = std::make_unique<engine::InputBindings>(*store_);
    return *bindings_;
  }
  engine::InputBindings& Bindings() { return bindings_ ? *bindings_ : Relaunch(); }
  engine::SettingsStore& Store() {
    // Called for its side effect: it makes sure that store_ is set before it is dereferenced.
    Bindings();
    return *store_;
  }

  // Declared first so that it is destroyed last, after the bindings and the store that work in the
  // directory.
  TempDataDir dir_;
  std::unique_ptr<engine::SettingsStore> store_;
  std::unique_ptr<engine::InputBindings> bindings_;
};

TEST_F(InputBindingsTest, TheDefaultsDriveWithArrowsOrWasdAndRetryIsROrY) {
  struct Case {
    Key action;
    const char* key;
    const char* altKey;
    const char* pad;
  };
  for (const Case& c :
       {Case{Key::SteerLeft, "Left", "A", "-leftx"}, Case{Key::Throttle, "Up", "W", "righttrigger"},
        Case{Key::Brake, "Down", "S", "lefttrigger"},
        Case{Key::Nitro, "Left Shift", "Right Shift", "x"},
        Case{Key::Stinger, "F", "", "leftshoulder"}, Case{Key::Pause, "P", "", "start"},
        Case{Key::Retry, "R", "", "y"}}) {
    SCOPED_TRACE(engine::KeyName(c.action));
    EXPECT_EQ(Bindings().Control(c.action, BindingSlot::Key), c.key);
    EXPECT_EQ(Bindings().Control(c.action, BindingSlot::AltKey), c.altKey);
    EXPECT_EQ(Bindings().Control(c.action, BindingSlot::Pad), c.pad);
  }
  // "W" is only the alternative key of Throttle, so the lookup from key to action has to search
  // both key slots.
  EXPECT_EQ(Bindings().ActionOfKey("W"), Key::Throttle);
  EXPECT_EQ(Bindings().ActionOfPad("y"), Key::Retry);
  EXPECT_EQ(Bindings().ActionOfKey("Q"), std::nullopt);
  // Stinger, Pause and Retry have "" as their alternative; a plain comparison of names would
  // wrongly return one of them.
  EXPECT_EQ(Bindings().ActionOfKey(""), std::nullopt) << "an empty alternative is no key";
}

TEST_F(InputBindingsTest, AMessageNamesTheControlsAsBound) {
  Bindings().Bind(Key::Stinger, BindingSlot::Key, "G");
  // {key:...} gives the bound key and {pad:...} a readable name, "leftshoulder" becoming "Left
  // shoulder". {n} names no control and passes through untouched.
  EXPECT_EQ(Bindings().NameControls("{key:Stinger} or {pad:Stinger}, {n} left"),
            "G or Left shoulder, {n} left");
  // {keys:...} joins the main key and the alternative with "or". Stinger still has the "G" bound
  // above and no alternative, so no "or" may follow it.
  Bindings().Bind(Key::Throttle, BindingSlot::AltKey, "I");
  EXPECT_EQ(Bindings().NameControls("{keys:Throttle}, {keys:Stinger}"), "Up or I, G")
      << "an action with no alternative names its key alone";
  // Text that must come back unchanged: an unknown action, Back, which cannot be bound, a name
  // without a kind before it, and braces that are never closed.
  for (const char* kept :
       {"{key:Jump}", "{keys:Back}", "{pad:Back}", "{Nitro}", "a { b", "{key:Nitro"}) {
    EXPECT_EQ(Bindings().NameControls(kept), kept);
  }
}

TEST_F(InputBindingsTest, ARebindingTakesEffectAtOnceAndIsThereAfterARelaunch) {
  EXPECT_EQ(Bindings().Bind(Key::Nitro, BindingSlot::Key, "N").result, Result::Bound);
  // A stick is bound by axis and sign, so one action takes one direction of it.
  EXPECT_EQ(Bindings().Bind(Key::Stinger, BindingSlot::Pad, "+righty").result, Result::Bound);
  // An empty control clears the alternative slot and reports Cleared. The main key and the pad
  // slot refuse an empty name, as a later test checks.
  EXPECT_EQ(Bindings().Bind(Key::Throttle, BindingSlot::AltKey, "").result, Result::Cleared);
  EXPECT_EQ(Bindings().ActionOfKey("N"), Key::Nitro);
  EXPECT_EQ(Bindings().ActionOfKey("Left Shift"), std::nullopt) << "the old key is free";
  EXPECT_EQ(Bindings().ActionOfKey("W"), std::nullopt);
  Bindings().SetSteerSensitivity(150);
  Bindings().SetStickDeadZone(30);

  // Usable only until the next Relaunch(), which destroys this object; the checks after the reset
  // go through a new one.
  engine::InputBindings& relaunched = Relaunch();
  EXPECT_EQ(relaunched.Control(Key::Nitro, BindingSlot::Key), "N");
  EXPECT_EQ(relaunched.Control(Key::Stinger, BindingSlot::Pad), "+righty");
  EXPECT_EQ(relaunched.Control(Key::Throttle, BindingSlot::AltKey), "");
  EXPECT_EQ(relaunched.SteerSensitivity(), 150);
  EXPECT_EQ(relaunched.StickDeadZone(), 30);

  relaunched.ResetToDefaults();
  // Reading the defaults after another relaunch proves that the reset was saved and not just
  // applied in memory.
  EXPECT_EQ(Relaunch().Control(Key::Nitro, BindingSlot::Key), "Left Shift");
  EXPECT_EQ(Bindings().SteerSensitivity(), engine::InputBindings::kDefaultSensitivity);
  EXPECT_EQ(Bindings().StickDeadZone(), engine::InputBindings::kDefaultDeadZone);
}

TEST_F(InputBindingsTest, AControlHeldByAnotherActionOfTheSameDeviceIsRefused) {
  struct Case {
    Key action;
    BindingSlot slot;
    const char* control;
    Key holder;
  };
  // "W" is only Throttle's alternative, yet it blocks Nitro's. Brake conflicts with itself: "Down"
  // is already its main key, so its alternative may not repeat it, and the holder reported is
  // Brake.
  for (const Case& c : {Case{Key::Nitro, BindingSlot::Key, "Space", Key::Handbrake},
                        Case{Key::Nitro, BindingSlot::AltKey, "W", Key::Throttle},
                        Case{Key::Brake, BindingSlot::AltKey, "Down", Key::Brake},
                        Case{Key::Stinger, BindingSlot::Pad, "y", Key::Retry},
                        Case{Key::Pause, BindingSlot::Pad, "-leftx", Key::SteerLeft}}) {
    SCOPED_TRACE(c.control);
    const BindOutcome outcome = Bindings().Bind(c.action, c.slot, c.control);
    EXPECT_EQ(outcome.result, Result::Conflict);
    EXPECT_EQ(outcome.holder, c.holder);
    // A pad control is no key, so the lookup finds nothing for "y" and "-leftx" and value_or
    // supplies the holder; the check bears on the keyboard cases.
    EXPECT_EQ(Bindings().ActionOfKey(c.control).value_or(c.holder), c.holder) << "unchanged";
  }
  EXPECT_EQ(Relaunch().Control(Key::Nitro, BindingSlot::Key), "Left Shift") << "nothing saved";
  // The slot being bound is left out of the search for a holder, otherwise confirming the current
  // key would be refused.
  EXPECT_EQ(Bindings().Bind(Key::Nitro, BindingSlot::Key, "Left Shift").result, Result::Bound)
      << "its own key again is no conflict";
  EXPECT_EQ(Bindings().Bind(Key::Nitro, BindingSlot::Pad, "W").result, Result::NotBindable)
      << "keys and pad controls are apart";
}

TEST_F(InputBindingsTest, TheMenusOwnKeysAndButtonsAreNeverBound) {
  // Reserved keys are mixed with names that are no single key: "Shift" lacks the side that "Left
  // Shift" has, and "Q W" is two keys.
  for (const char* key : {"Escape", "Tab", "Return", "F11", "Delete", "Shift", "", "Q W"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Bindings().Bind(Key::Nitro, BindingSlot::Key, key).result, Result::NotBindable);
  }
  // "leftx" lacks the sign that makes an axis bindable, and "x " must not pass for "x", so names
  // have to match exactly.
  for (const char* pad : {"a", "b", "dpup", "leftx", "", "x "}) {
    SCOPED_TRACE(pad);
    EXPECT_EQ(Bindings().Bind(Key::Nitro, BindingSlot::Pad, pad).result, Result::NotBindable);
  }
  // Here it is the action that is refused, whatever the key.
  EXPECT_EQ(Bindings().Bind(Key::Back, BindingSlot::Key, "B").result, Result::NotBindable);
  EXPECT_EQ(Bindings().Control(Key::Nitro, BindingSlot::Key), "Left Shift");
}

TEST_F(InputBindingsTest, ACaptureTakesTheNextControlOfItsDeviceAndWaitsOnAfterARefusal) {
  engine::InputBindings& bindings = Bindings();
  // Starting a capture changes no binding but must still raise the revision, so that whoever
  // compares revisions notices it. Only growth is checked, not the size of the step.
  const int before = bindings.Revision();
  bindings.StartCapture(Key::Retry, BindingSlot::Key);
  EXPECT_TRUE(bindings.IsCapturing());
  EXPECT_GT(bindings.Revision(), before);
  // A control of the wrong device gives no outcome at all, unlike a refusal, and leaves the
  // capture running for the keyboard offer below.
  EXPECT_EQ(bindings.Offer(InputDevice::Gamepad, "x"), std::nullopt) << "another device's";

  const auto refused = bindings.Offer(InputDevice::Keyboard, "Space");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->result, Result::Conflict);
  EXPECT_TRUE(bindings.IsCapturing()) << "still waiting for a free key";
  // The refusal stays readable after Offer() returns, including which action holds the key.
  EXPECT_EQ(bindings.LastOutcome()->holder, Key::Handbrake);

  const auto bound = bindings.Offer(InputDevice::Keyboard, "Backspace");
  ASSERT_TRUE(bound);
  EXPECT_EQ(bound->result, Result::Bound);
  EXPECT_FALSE(bindings.IsCapturing());
  EXPECT_EQ(bindings.ActionOfKey("Backspace"), Key::Retry);
  // Without this rule, each later key press would go on rebinding Retry.
  EXPECT_EQ(bindings.Offer(InputDevice::Keyboard, "G"), std::nullopt) << "no capture: ignored";

  bindings.StartCapture(Key::Nitro, BindingSlot::Pad);
  // Cancelling ends the capture with an outcome of its own and leaves the binding as it was.
  bindings.CancelCapture();
  EXPECT_FALSE(bindings.IsCapturing());
  EXPECT_EQ(bindings.LastOutcome()->result, Result::Cancelled);
  EXPECT_EQ(bindings.Control(Key::Nitro, BindingSlot::Pad), "x");
}

TEST_F(InputBindingsTest, TheSteeringFeelIsKeptWithinItsRange) {
  // Values out of range are moved to the nearest limit, not refused: 10 becomes the minimum and
  // 900 the maximum, while a dead zone of -5 becomes 0.
  Bindings().SetSteerSensitivity(10);
  EXPECT_EQ(Bindings().SteerSensitivity(), engine::InputBindings::kMinSensitivity);
  Bindings().SetSteerSensitivity(900);
  EXPECT_EQ(Bindings().SteerSensitivity(), engine::InputBindings::kMaxSensitivity);
  Bindings().SetStickDeadZone(-5);
  EXPECT_EQ(Bindings().StickDeadZone(), 0);
  Bindings().SetStickDeadZone(80);
  EXPECT_EQ(Bindings().StickDeadZone(), engine::InputBindings::kMaxDeadZone);
}

TEST_F(InputBindingsTest, ADamagedSavedValueFallsBackToItsDefaultWithAWarning) {
  struct Case {
    const char* setting;
    // A variant, because the stored type itself may be wrong: a number where a key name belongs,
    // or text where a number does.
    std::variant<int, std::string> saved;
    const char* warning;
  };
  for (const Case& c :
       {Case{"Key_Nitro", std::string("Escape"), "Key_Nitro holds \"Escape\""},
        Case{"Key_Nitro", 7, "Key_Nitro holds 7"},
        Case{"Pad_Retry", std::string("a"), "Pad_Retry holds \"a\""},
        Case{"SteerSensitivity", 500, "SteerSensitivity holds 500"},
        Case{"StickDeadZone", std::string("wide"), "StickDeadZone holds \"wide\""}}) {
    SCOPED_TRACE(c.setting);
    bindings_.reset();
    // Each temporary store lives only to the end of its statement, so what it writes must outlast
    // it for the next store to see it. Deleting first clears whatever type was stored before.
    engine::SettingsStore().DeleteKey(c.setting);
    if (const int* number = std::get_if<int>(&c.saved)) {
      engine::SettingsStore().SetInt(c.setting, *number);
    } else {
      engine::SettingsStore().SetString(c.setting, std::get<std::string>(c.saved));
    }
    // Must exist before Relaunch(), since the saved values are read and the warning is logged
    // while the new bindings are built.
    engine::ScopedLogCapture log;
    engine::InputBindings& bindings = Relaunch();
    // All four settings are checked in each round, so a damaged value must fall back without
    // disturbing the other three.
    EXPECT_EQ(bindings.Control(Key::Nitro, BindingSlot::Key), "Left Shift");
    EXPECT_EQ(bindings.Control(Key::Retry, BindingSlot::Pad), "y");
    EXPECT_EQ(bindings.SteerSensitivity(), engine::InputBindings::kDefaultSensitivity);
    EXPECT_EQ(bindings.StickDeadZone(), engine::InputBindings::kDefaultDeadZone);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find(c.warning), std::string::npos) << log.Lines()[0].text;
    EXPECT_FALSE(engine::SettingsStore().HasKey(c.setting)) << "the damaged value is gone";
  }
}

TEST_F(InputBindingsTest, ASavedKeyGivenToTwoActionsPutsThatDeviceBackToItsDefaults) {
  // Neither this key nor the pad button below is a default. The first shows that the whole
  // keyboard is reset, the second that the gamepad is not.
  Bindings().Bind(Key::Stinger, BindingSlot::Key, "G");
  Bindings().Bind(Key::Retry, BindingSlot::Pad, "back");
  // Goes round Bind(), which would refuse "Space" because Handbrake holds it.
  Store().SetString("Key_Nitro", "Space");  // as an edit by hand would leave it

  engine::ScopedLogCapture log;
  engine::InputBindings& bindings = Relaunch();
  EXPECT_EQ(bindings.ActionOfKey("Space"), Key::Handbrake);
  EXPECT_EQ(bindings.Control(Key::Nitro, BindingSlot::Key), "Left Shift");
  EXPECT_EQ(bindings.Control(Key::Stinger, BindingSlot::Key), "F") << "the keyboard, all of it";
  EXPECT_EQ(bindings.Control(Key::Retry, BindingSlot::Pad), "back") << "but not the gamepad";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "The saved keyboard controls give \"Space\" to two actions; they are "
                           "back to their defaults"));
  EXPECT_EQ(Relaunch().Control(Key::Stinger, BindingSlot::Key), "F") << "and saved so";
}

}  // namespace
