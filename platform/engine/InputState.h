// Keys and driving axes the game reads. The host (window or script) sets them between frames;
// "pressed" holds for the one frame in which a key went down, unless the back key's routing
// took it (BackKey); axes hold their value until set again.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/engine/EnumNames.h"

namespace engine {

// The player's actions. In a level, Nitro spends a nitro on a boost, Stinger fires a bullet at a
// chasing police car, Pause opens the pause menu and Retry starts the level again. The driving
// actions (SteerLeft to Brake) are held keys as the others are, and what drives is the axes
// below, which the window moves from the same keys (a script's key puts its axis at the end).
// Every action but Back is rebindable (InputBindings).
enum class Key {
  Back,
  Handbrake,
  Nitro,
  Stinger,
  SteerLeft,
  SteerRight,
  Throttle,
  Brake,
  Pause,
  Retry
};
inline constexpr std::size_t kKeyCount = 10;

}  // namespace engine

template <>
struct engine::EnumNames<engine::Key> {
  static constexpr std::array<std::string_view, engine::kKeyCount> kNames = {
      "Back",       "Handbrake", "Nitro", "Stinger", "SteerLeft",
      "SteerRight", "Throttle",  "Brake", "Pause",   "Retry"};
};

namespace engine {

// Throttle -1 (full reverse) to 1, Brake 0 to 1, Steer -1 (left) to 1 (right); Look -1 to 1,
// the right stick sideways, turns what a screen shows in 3D (the garage's car).
enum class Axis { Throttle, Brake, Steer, Look };

// The device the player drives and moves the highlight with.
enum class InputDevice { Keyboard, Gamepad };

// An action by its name as the script and the settings store spell it ("SteerLeft", "Retry").
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);
std::optional<Axis> AxisFromName(std::string_view name);

class InputState {
 public:
  void SetKey(Key key, bool down);
  bool IsDown(Key key) const { return down_[Index(key)]; }
  bool WasPressed(Key key) const { return pressed_[Index(key)]; }
  // The press is taken by the one who handled it: nothing else sees it in this frame.
  void TakePress(Key key) { pressed_[Index(key)] = false; }
  // Clamped to the axis's range.
  void SetAxis(Axis axis, float value);
  float GetAxis(Axis axis) const { return axes_[static_cast<std::size_t>(axis)]; }
  // The player's car says so on every frame it takes the driving input; while it does, the
  // window leaves the arrow keys to it instead of moving the menus' highlight. IsDriven reads
  // the last finished frame, so it holds between frames, where the window reads its keys.
  void ClaimDriving() { drivenNow_ = true; }
  bool IsDriven() const { return driven_; }
  // The device the player used last: the window says so on each of its key and gamepad events,
  // so messages can name the keys the player has at hand. The keyboard until told otherwise.
  void SetDevice(InputDevice device) { device_ = device; }
  InputDevice Device() const { return device_; }
  // The pointer held down where no control lies, over the 3D world, and dragged: its sideways
  // travel in reference units (positive to the right), summed over the events before a frame
  // and read during it.
  void AddWorldDrag(float dx) { worldDrag_ += dx; }
  float WorldDrag() const { return worldDrag_; }
  // Called by the engine at the end of every frame.
  void EndFrame() {
    pressed_.fill(false);
    driven_ = std::exchange(drivenNow_, false);
    worldDrag_ = 0.0f;
  }

 private:
  static constexpr std::size_t kAxisCount = 4;
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> pressed_{};
  std::array<float, kAxisCount> axes_{};
  bool drivenNow_ = false;
  bool driven_ = false;
  InputDevice device_ = InputDevice::Keyboard;
  float worldDrag_ = 0.0f;
};

}  // namespace engine
