// The player's controls: the keyboard keys (a key and an alternative) and the gamepad control of
// every rebindable action, the steering's sensitivity and the sticks' dead zone, and the capture
// of a new binding that the settings panel starts and the window finishes with the next key or
// pad control. Kept in the settings store: read once, at first use; every change is written
// through; a damaged value falls back to its default with a warning.
// Controls are named as SDL names them: keys by scancode name ("Left Shift", "W"), pad controls
// by game-controller name ("rightshoulder", "lefttrigger"), a stick's half by its axis with the
// sign of the way it is pushed ("-leftx" is the left stick to the left). The menus' own keys
// (Escape, Tab, Enter, F11, the gamepad's A, B and d-pad) are never bindable. Main thread.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/InputState.h"

namespace engine {

class SettingsStore;

// Key and AltKey share the keyboard: a key drives one action at most; Pad is the gamepad's.
enum class BindingSlot { Key, AltKey, Pad };
inline constexpr std::size_t kBindingSlotCount = 3;

// The actions in the order the settings panel lists them: every key but Back.
std::span<const Key> BindableActions();
// "Steer left", "Nitro", as the settings panel shows an action.
std::string_view ActionLabel(Key action);
// Whether a control can be bound in the slot; an empty control only in AltKey (no alternative).
bool IsBindable(BindingSlot slot, std::string_view control);
// What the panel shows for a control: a key's own name, a pad control's ("Right shoulder",
// "Left stick left"), "None" for an empty one.
std::string ControlLabel(BindingSlot slot, std::string_view control);

struct BindOutcome {
  enum class Result { Bound, Cleared, Conflict, NotBindable, Cancelled };
  Result result = Result::Bound;
  Key action = Key::Back;  // the action being bound
  BindingSlot slot = BindingSlot::Key;
  std::string control;     // the control offered
  Key holder = Key::Back;  // for a conflict: the action that has the control
};

class InputBindings {
 public:
  explicit InputBindings(SettingsStore& settings) : settings_(settings) {}

  static constexpr int kMinSensitivity = 50;
  static constexpr int kMaxSensitivity = 200;
  static constexpr int kDefaultSensitivity = 100;
  static constexpr int kMaxDeadZone = 50;
  static constexpr int kDefaultDeadZone = 15;

  const std::string& Control(Key action, BindingSlot slot);
  static std::string_view DefaultControl(Key action, BindingSlot slot);
  // The action a keyboard key (Key or AltKey slot) or pad control drives, if any.
  std::optional<Key> ActionOfKey(std::string_view keyName);
  std::optional<Key> ActionOfPad(std::string_view control);

  // The text with each "{key:ACTION}" and "{pad:ACTION}" (an action by its name, "{key:Nitro}")
  // replaced by what ControlLabel shows for the action's key or pad control, so a message names
  // the controls the player has; "{keys:ACTION}" names the key and its alternative, if any
  // ("Up or W"). Any other brace is left as it stands.
  std::string NameControls(std::string_view text);

  // Binds and saves, unless the control is not bindable in the slot or another binding of the
  // same device holds it (a conflict, refused: nothing changes). An empty control clears AltKey.
  BindOutcome Bind(Key action, BindingSlot slot, std::string_view control);
  // Every binding, the sensitivity and the dead zone back to their defaults, saved.
  void ResetToDefaults();

  // Percent: the steering's gain (50 to 200) and the share of a stick's travel ignored around
  // its centre (0 to 50). Out-of-range values are clamped.
  int SteerSensitivity();
  void SetSteerSensitivity(int percent);
  int StickDeadZone();
  void SetStickDeadZone(int percent);

  // A capture waits for the next control of the slot's device. Offer finishes it: the
  // outcome of Bind (a capture refused for a conflict keeps waiting); a control of the other
  // device is ignored (nullopt). Cancel ends it with a Cancelled outcome.
  void StartCapture(Key action, BindingSlot slot);
  bool IsCapturing() const { return capture_.has_value(); }
  std::optional<BindOutcome> Offer(InputDevice device, std::string_view control);
  void CancelCapture();
  std::optional<std::pair<Key, BindingSlot>> Capture() const { return capture_; }
  // The last outcome of a bind or capture, and a count that moves on at each change of the
  // bindings or the capture, so a panel can tell when to show them again.
  const std::optional<BindOutcome>& LastOutcome() const { return lastOutcome_; }
  int Revision() const { return revision_; }

 private:
  void EnsureLoaded();
  void LoadControls();
  void LoadFeel();
  void ResetDevice(bool keyboard, std::string_view why);
  std::optional<std::pair<Key, BindingSlot>> Holder(BindingSlot slot, std::string_view control);
  std::string& Stored(Key action, BindingSlot slot);
  void Finish(BindOutcome outcome);

  SettingsStore& settings_;
  bool loaded_ = false;
  std::array<std::array<std::string, kBindingSlotCount>, kKeyCount> controls_{};
  int sensitivity_ = kDefaultSensitivity;
  int deadZone_ = kDefaultDeadZone;
  std::optional<std::pair<Key, BindingSlot>> capture_;
  std::optional<BindOutcome> lastOutcome_;
  int revision_ = 0;
};

}  // namespace engine
