// Turns the player's devices into the game's input: the keys and gamepad controls bound to each
// action (engine::InputBindings, read at every event, so a rebinding works at once) into the
// engine's keys, the driving actions' keys into axes that move smoothly (KeyboardAxes), a
// gamepad's sticks and triggers into the same axes past the player's dead zone and by the
// steering's sensitivity; Escape into the back key, the mouse into the UI's pointer, the
// keyboard into UI navigation (arrows and Tab move the highlight, Enter presses it; the arrows
// only while no player's car takes them), the gamepad's A, B and d-pad likewise, the right stick
// into the Look axis, and the window's focus into the app's. While the settings panel captures a
// binding, the next key or pad control goes to the capture alone: Escape (or B) cancels it and
// Delete clears an alternative key. The device of the last key or gamepad event is the one in
// use. Main thread: fed every event, then Update once a frame.
#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/backend/window/KeyboardAxes.h"
#include "platform/engine/InputState.h"

namespace engine {
class Engine;
}

namespace backend {

class UiRenderer;

class InputMapper {
 public:
  InputMapper(engine::Engine& engine, UiRenderer& ui) : engine_(engine), ui_(ui) {}
  ~InputMapper();
  InputMapper(const InputMapper&) = delete;
  InputMapper& operator=(const InputMapper&) = delete;

  // A scripted run keeps the focus it has: the script, not the desktop, decides when to pause.
  void SetFollowsFocus(bool follows) { followsFocus_ = follows; }

  // Starts a frame's events: a key pressed and released within the last frame's events is
  // released now, so the game saw it down for a whole frame.
  void BeginEvents();
  // pointerScale: drawable pixels per window coordinate.
  void HandleEvent(const SDL_Event& event, float pointerScale);
  // Moves the keyboard's axes toward the held keys over realSeconds, then hands the engine
  // each axis whose value changed; an axis no device moves keeps what a script set.
  void Update(double realSeconds);

 private:
  // The bound controls as SDL's codes, looked up again whenever the bindings change.
  struct Resolved {
    std::array<SDL_Scancode, 2> keys{SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN};
    SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
    SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_INVALID;
    float way = 1.0f;  // the stick's half: -1 or 1
  };

  void Resolve();
  std::optional<engine::Key> ActionOfKey(SDL_Scancode scancode) const;
  void SetKey(engine::Key key, bool down);
  // Hands the engine the action's key when its keys and pad control, together, changed it.
  void Refresh(engine::Key action);
  void RefreshAll();
  bool KeyboardHolds(engine::Key action) const;
  // 0 to 1: how far the action's pad control is pressed (a button all or nothing).
  float PadAmount(engine::Key action);
  void HandleKey(const SDL_KeyboardEvent& key, bool down);
  void CaptureKey(const SDL_KeyboardEvent& key);
  void NavigateByKey(const SDL_KeyboardEvent& key);
  void HandlePointer(const SDL_Event& event, float pointerScale);
  void HandleButton(const SDL_ControllerButtonEvent& button, bool down);
  bool MenuButton(const SDL_ControllerButtonEvent& button, bool down);
  void HandleStick(const SDL_ControllerAxisEvent& motion);
  void CaptureStick(const SDL_ControllerAxisEvent& motion, float value);
  void HandleWindow(const SDL_WindowEvent& window);
  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID instance);

  engine::Engine& engine_;
  UiRenderer& ui_;
  bool followsFocus_ = true;
  std::array<Resolved, engine::kKeyCount> resolved_{};
  int resolvedRevision_ = -1;
  std::array<bool, SDL_NUM_SCANCODES> keysHeld_{};
  std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttonsHeld_{};
  std::array<float, SDL_CONTROLLER_AXIS_MAX> sticks_{};  // -1 to 1, triggers 0 to 1, raw
  // By engine key: down as last handed over; went down in this frame's events; released in
  // them too, after going down.
  std::array<bool, engine::kKeyCount> actionDown_{};
  std::array<bool, engine::kKeyCount> wentDown_{};
  std::array<bool, engine::kKeyCount> releaseLater_{};
  KeyboardAxes keyAxes_;
  std::array<float, 3> written_{};  // the last values handed to the engine
  std::vector<SDL_GameController*> controllers_;
};

}  // namespace backend
