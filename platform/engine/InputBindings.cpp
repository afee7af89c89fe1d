/*
 * Maps each rebindable action to its keyboard keys and pad control, loads that map from the
 * settings store at first use and writes accepted changes straight back. Methods that read or
 * change the map call EnsureLoaded first, then work through Stored and Holder, which load nothing
 * themselves. A control has one holder per device: loading resets a device that breaks this and
 * Bind refuses a second holder, so a reverse look-up can stop at its first match. A capture goes
 * from StartCapture to Offer, which hands the control to Bind, or ends in CancelCapture; revision_
 * moves on at each of these steps.
 */
#include "platform/engine/InputBindings.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"

namespace engine {

namespace {

// Each action here needs a row in kDefaults, because DefaultsOf dereferences what it finds. Holder
// searches in this order.
constexpr std::array<Key, kKeyCount - 1> kBindable{Key::SteerLeft, Key::SteerRight, Key::Throttle,
                                                   Key::Brake,     Key::Handbrake,  Key::Nitro,
                                                   Key::Stinger,   Key::Pause,      Key::Retry};

// controls is indexed by BindingSlot: key, alternative, pad. An empty string means no alternative.
// Within one device the defaults must differ from each other, since a reset stores them without
// looking for conflicts.
struct ActionDefaults {
  Key action;
  std::string_view label;
  std::array<std::string_view, kBindingSlotCount> controls;
};

// The pad's driving stays on the left stick and the triggers; Y is Retry, so the stinger fires
// from the left shoulder.
constexpr std::array<ActionDefaults, kKeyCount - 1> kDefaults{{
    {Key::SteerLeft, "Steer left", {"Left", "A", "-leftx"}},
    {Key::SteerRight, "Steer right", {"Right", "D", "+leftx"}},
    {Key::Throttle, "Throttle", {"Up", "W", "righttrigger"}},
    {Key::Brake, "Brake and reverse", {"Down", "S", "lefttrigger"}},
    {Key::Handbrake, "Handbrake", {"Space", "", "rightshoulder"}},
    {Key::Nitro, "Nitro", {"Left Shift", "Right Shift", "x"}},
    {Key::Stinger, "Stinger", {"F", "", "leftshoulder"}},
    {Key::Pause, "Pause", {"P", "", "start"}},
    {Key::Retry, "Retry", {"R", "", "y"}},
}};

// Indexed by BindingSlot, so the order must follow the enum. These prefixes are part of the saved
// setting names: changing one would leave existing bindings unread.
constexpr std::string_view kSlotPrefixes[kBindingSlotCount] = {"Key_", "AltKey_", "Pad_"};
constexpr std::string_view kSensitivityKey = "SteerSensitivity";
constexpr std::string_view kDeadZoneKey = "StickDeadZone";

// The keys a player may bind: the menus keep Escape, Tab, Enter and the function keys, and
// Delete clears an alternative while a key is being captured.
constexpr std::array<std::string_view, 34> kNamedKeys{
    "Space",    "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
    "Up",       "Down",       "Left",        "Right",     "Backspace",  "Insert",   "Home",
    "End",      "PageUp",     "PageDown",    "Keypad 0",  "Keypad 1",   "Keypad 2", "Keypad 3",
    "Keypad 4", "Keypad 5",   "Keypad 6",    "Keypad 7",  "Keypad 8",   "Keypad 9", ",",
    ".",        "/",          ";",           "'",         "[",          "]"};

// name is the form that is stored and compared; label is only for display.
struct PadControl {
  std::string_view name;
  std::string_view label;
};

// The gamepad's A, B and d-pad stay with the menus.
constexpr std::array<PadControl, 18> kPadControls{{
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"start", "Start"},
    {"leftstick", "Left stick press"},
    {"rightstick", "Right stick press"},
    {"leftshoulder", "Left shoulder"},
    {"rightshoulder", "Right shoulder"},
    {"lefttrigger", "Left trigger"},
    {"righttrigger", "Right trigger"},
    {"-leftx", "Left stick left"},
    {"+leftx", "Left stick right"},
    {"-lefty", "Left stick up"},
    {"+lefty", "Left stick down"},
    {"-rightx", "Right stick left"},
    {"+rightx", "Right stick right"},
    {"-righty", "Right stick up"},
    {"+righty", "Right stick down"},
}};

// The match is exact and case-sensitive: "W" and "7" pass, "w" does not.
bool IsKeyName(std::string_view name) {
  const bool letterOrDigit = name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') ||
                                                  (name[0] >= '0' && name[0] <= '9'));
  return letterOrDigit || std::find(kNamedKeys.begin(), kNamedKeys.end(), name) != kNamedKeys.end();
}

// The result points into the constant table, so it stays valid; nullptr means the control is not
// offered for binding.
const PadControl* FindPad(std::string_view name) {
  const auto* found = std::find_if(kPadControls.begin(), kPadControls.end(),
                                   [name](const PadControl& pad) { return pad.name == name; });
  return found != kPadControls.end() ? found : nullptr;
}

// The action must not be Back, which has no row.
const ActionDefaults& DefaultsOf(Key action) {
  return *std::find_if(kDefaults.begin(), kDefaults.end(),
                       [action](const ActionDefaults& entry) { return entry.action == action; });
}

bool IsKeyboard(BindingSlot slot) {
  return slot != BindingSlot::Pad;
}

// The alternative of an action is saved under "AltKey_" followed by the action's KeyName.
std::string SettingKey(Key action, BindingSlot slot) {
  return std::string(kSlotPrefixes[static_cast<std::size_t>(slot)]) + std::string(KeyName(action));
}

}  // namespace

std::span<const Key> BindableActions() {
  return kBindable;
}

std::string_view ActionLabel(Key action) {
  // Back is answered here because DefaultsOf has no entry for it.
  return action == Key::Back ? "Back" : DefaultsOf(action).label;
}

bool IsBindable(BindingSlot slot, std::string_view control) {
  switch (slot) {
    case BindingSlot::Key:
      return IsKeyName(control);
    case BindingSlot::AltKey:
      return control.empty() || IsKeyName(control);
    case BindingSlot::Pad:
      // An empty name matches no pad control, so a pad slot can't be cleared.
      return FindPad(control) != nullptr;
  }
  return false;
}

std::string ControlLabel(BindingSlot slot, std::string_view control) {
  if (control.empty()) {
    return "None";
  }
  const PadControl* pad = slot == BindingSlot::Pad ? FindPad(control) : nullptr;
  // A pad name outside the table is shown as it is, as keys are.
  return std::string(pad != nullptr ? pad->label : control);
}

std::string_view InputBindings::DefaultControl(Key action, BindingSlot slot) {
  return DefaultsOf(action).controls[static_cast<std::size_t>(slot)];
}

void InputBindings::EnsureLoaded() {
  if (!loaded_) {
    loaded_ = true;
    LoadControls();
    LoadFeel();
  }
}

// Works in two passes, because duplicates can only be judged once every slot is filled. The first
// pass can itself create one: if Throttle's key is unusable and falls back to "Up" while another
// action was saved with "Up", the keyboard is reset.
void InputBindings::LoadControls() {
  for (Key action : kBindable) {
    for (std::size_t s = 0; s < kBindingSlotCount; ++s) {
      const auto slot = static_cast<BindingSlot>(s);
      Stored(action, slot) = settings_.GetValidString(
          SettingKey(action, slot),
          [slot](std::string_view control) { return IsBindable(slot, control); },
          DefaultControl(action, slot));
    }
  }
  // A file edited by hand may give one control to two actions: that device starts afresh.
  for (const bool keyboard : {true, false}) {
    for (Key action : kBindable) {
      for (std::size_t s = 0; s < kBindingSlotCount; ++s) {
        const auto slot = static_cast<BindingSlot>(s);
        const std::string& control = Stored(action, slot);
        // Empty alternatives are skipped, as several actions may have none.
        if (IsKeyboard(slot) != keyboard || control.empty()) {
          continue;
        }
        const auto holder = Holder(slot, control);
        // Holder returns the first match, so the first of two equal bindings finds itself and
        // passes, while the second finds the first and triggers the reset.
        if (holder && *holder != std::pair{action, slot}) {
          ResetDevice(keyboard, control);
          // The reset has replaced this device's bindings with distinct defaults, so the rest of
          // the walk finds no further duplicate.
          break;
        }
      }
    }
  }
}

void InputBindings::LoadFeel() {
  // The limits are the ones the setters clamp to, so a value saved by them is accepted again.
  sensitivity_ = settings_.GetIntInRange(kSensitivityKey, kMinSensitivity, kMaxSensitivity,
                                         kDefaultSensitivity);
  deadZone_ = settings_.GetIntInRange(kDeadZoneKey, 0, kMaxDeadZone, kDefaultDeadZone);
}

void InputBindings::ResetDevice(bool keyboard, std::string_view why) {
  // Logged before the loop, because why may view a stored string that the loop overwrites.
  LogWarning(std::string("The saved ") + (keyboard ? "keyboard" : "gamepad") + " controls give \"" +
             std::string(why) + "\" to two actions; they are back to their defaults");
  for (Key action : kBindable) {
    for (std::size_t s = 0; s < kBindingSlotCount; ++s) {
      const auto slot = static_cast<BindingSlot>(s);
      if (IsKeyboard(slot) == keyboard) {
        Stored(action, slot) = std::string(DefaultControl(action, slot));
        // The saved entry is removed rather than rewritten, so the binding follows the default
        // table from then on.
        settings_.DeleteKey(SettingKey(action, slot));
      }
    }
  }
}

std::string& InputBindings::Stored(Key action, BindingSlot slot) {
  return controls_[static_cast<std::size_t>(action)][static_cast<std::size_t>(slot)];
}

const std::string& InputBindings::Control(Key action, BindingSlot slot) {
  EnsureLoaded();
  return Stored(action, slot);
}

// Both keyboard slots are searched whichever of them is passed, so a key used as an alternative
// also counts as taken. An empty control would match the first action without an alternative, so
// callers rule it out for the keyboard.
std::optional<std::pair<Key, BindingSlot>> InputBindings::Holder(BindingSlot slot,
                                                                 std::string_view control) {
  for (Key action : kBindable) {
    for (std::size_t s = 0; s < kBindingSlotCount; ++s) {
      const auto other = static_cast<BindingSlot>(s);
      if (IsKeyboard(other) == IsKeyboard(slot) && Stored(action, other) == control) {
        return std::pair{action, other};
      }
    }
  }
  return std::nullopt;
}

std::optional<Key> InputBindings::ActionOfKey(std::string_view keyName) {
  EnsureLoaded();
  // Without this check an empty name would return Handbrake under the default bindings, as its
  // alternative is empty.
  if (keyName.empty()) {
    return std::nullopt;
  }
  const auto holder = Holder(BindingSlot::Key, keyName);
  return holder ? std::optional{holder->first} : std::nullopt;
}

std::optional<Key> InputBindings::ActionOfPad(std::string_view control) {
  EnsureLoaded();
  const auto holder = Holder(BindingSlot::Pad, control);
  return holder ? std::optional{holder->first} : std::nullopt;
}

// Copies the text piece by piece, with from marking the first character not yet copied. With the
// default keys, "Press {key:Nitro} now" has its braces at 6 and 16: "Press " is copied, "Left
// Shift" is added, and copying resumes at 17.
std::string InputBindings::NameControls(std::string_view text) {
  std::string named;
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t open = text.find('{', from);
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    // Without a complete pair of braces left, the remaining text is copied unchanged after the
    // loop.
    if (close == std::string_view::npos) {
      break;
    }
    named.append(text.substr(from, open - from));
    const std::string_view inner = text.substr(open + 1, close - open - 1);
    const bool pad = inner.starts_with("pad:");
    const bool both = inner.starts_with("keys:");
    // "key:" and "pad:" are both four characters long. "keys:" doesn't match "key:", as its fourth
    // character is an s, so it gets its own length of five.
    const auto action = inner.starts_with("key:") || pad ? KeyFromName(inner.substr(4))
                        : both                           ? KeyFromName(inner.substr(5))
                                                         : std::nullopt;
    if (action && *action != Key::Back) {
      const BindingSlot slot = pad ? BindingSlot::Pad : BindingSlot::Key;
      named += ControlLabel(slot, Control(*action, slot));
      if (const std::string& alt = Control(*action, BindingSlot::AltKey); both && !alt.empty()) {
        named += " or " + alt;
      }
    } else {
      // An unknown prefix or action name, or Back, keeps its text, braces included.
      named.append(text.substr(open, close - open + 1));
    }
    from = close + 1;
  }
  named.append(text.substr(std::min(from, text.size())));
  return named;
}

// With the defaults, binding Nitro's key to "W" gives Conflict with Throttle as holder, since "W"
// is Throttle's alternative. Offering a slot the control it already has counts as Bound.
BindOutcome InputBindings::Bind(Key action, BindingSlot slot, std::string_view control) {
  EnsureLoaded();
  BindOutcome outcome{BindOutcome::Result::Bound, action, slot, std::string(control), Key::Back};
  if (action == Key::Back || !IsBindable(slot, control)) {
    outcome.result = BindOutcome::Result::NotBindable;
  } else if (control.empty()) {
    outcome.result = BindOutcome::Result::Cleared;
  } else if (const auto holder = Holder(slot, control);
             holder && *holder != std::pair{action, slot}) {
    outcome.result = BindOutcome::Result::Conflict;
    outcome.holder = holder->first;
  }
  if (outcome.result == BindOutcome::Result::Bound ||
      outcome.result == BindOutcome::Result::Cleared) {
    Stored(action, slot) = std::string(control);
    settings_.SetString(SettingKey(action, slot), control);
  }
  // Refusals are recorded and counted too, so that a panel watching Revision can show them.
  lastOutcome_ = outcome;
  ++revision_;
  return outcome;
}

void InputBindings::ResetToDefaults() {
  EnsureLoaded();
  for (Key action : kBindable) {
    for (std::size_t s = 0; s < kBindingSlotCount; ++s) {
      const auto slot = static_cast<BindingSlot>(s);
      Stored(action, slot) = std::string(DefaultControl(action, slot));
      settings_.DeleteKey(SettingKey(action, slot));
    }
  }
  // Unlike the bindings, these two are saved as explicit values.
  SetSteerSensitivity(kDefaultSensitivity);
  SetStickDeadZone(kDefaultDeadZone);
  // A capture in progress is dropped without a Cancelled outcome.
  capture_.reset();
  lastOutcome_.reset();
  ++revision_;
}

int InputBindings::SteerSensitivity() {
  EnsureLoaded();
  return sensitivity_;
}

void InputBindings::SetSteerSensitivity(int percent) {
  EnsureLoaded();
  // 250 is stored and saved as 200, 20 as 50. revision_ stays as it is, since it follows bindings
  // and captures only.
  sensitivity_ = std::clamp(percent, kMinSensitivity, kMaxSensitivity);
  settings_.SetInt(kSensitivityKey, sensitivity_);
}

int InputBindings::StickDeadZone() {
  EnsureLoaded();
  return deadZone_;
}

void InputBindings::SetStickDeadZone(int percent) {
  EnsureLoaded();
  deadZone_ = std::clamp(percent, 0, kMaxDeadZone);
  settings_.SetInt(kDeadZoneKey, deadZone_);
}

void InputBindings::StartCapture(Key action, BindingSlot slot) {
  if (action == Key::Back) {
    return;
  }
  // Replaces a capture already in progress. The old outcome is cleared so that it isn't taken for
  // the result of this one.
  capture_ = std::pair{action, slot};
  lastOutcome_.reset();
  ++revision_;
}

std::optional<BindOutcome> InputBindings::Offer(InputDevice device, std::string_view control) {
  if (!capture_ || (device == InputDevice::Keyboard) != IsKeyboard(capture_->second)) {
    return std::nullopt;
  }
  // Copied out, because capture_ may be reset below.
  const auto [action, slot] = *capture_;
  BindOutcome outcome = Bind(action, slot, control);
  // A control that isn't bindable, such as "Tab", keeps the capture waiting just as a conflict
  // does. Bind has already recorded the outcome and moved revision_ on.
  if (outcome.result != BindOutcome::Result::Conflict &&
      outcome.result != BindOutcome::Result::NotBindable) {
    capture_.reset();
  }
  return outcome;
}

void InputBindings::CancelCapture() {
  // With nothing to cancel, the last outcome and the revision stay unchanged.
  if (!capture_) {
    return;
  }
  Finish({BindOutcome::Result::Cancelled, capture_->first, capture_->second, "", Key::Back});
}

// Takes the outcome by value, so what the caller read from capture_ survives the reset.
void InputBindings::Finish(BindOutcome outcome) {
  capture_.reset();
  lastOutcome_ = std::move(outcome);
  ++revision_;
}

}  // namespace engine
