// Turns the player's devices into the game's input: arrows and WASD into driving axes that move
// smoothly (KeyboardAxes), Space and Escape into the handbrake and back keys, Shift and F into
// the nitro and stinger keys, the mouse into the UI's pointer, the keyboard into UI navigation
// (arrows and Tab move the highlight, Enter presses it; the arrows only while no player's car
// takes them), gamepads (SDL's game-controller interface) into the same axes, keys (X nitro, Y
// stinger, the right shoulder button the handbrake), UI navigation and the Look axis (the right
// stick), and the window's focus into the app's. The device of the last key or gamepad event is
// the one in use.
// Main thread: fed every event, then Update once a frame.
#pragma once

#include <SDL.h>

#include <array>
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
  enum DrivingKey { Up, Down, Left, Right, kDrivingKeyCount };
  void SetKey(engine::Key key, bool down);
  void HandleKey(const SDL_KeyboardEvent& key, bool down);
  void NavigateByKey(const SDL_KeyboardEvent& key);
  void HandlePointer(const SDL_Event& event, float pointerScale);
  void HandleButton(const SDL_ControllerButtonEvent& button, bool down);
  void HandleStick(const SDL_ControllerAxisEvent& motion);
  void HandleWindow(const SDL_WindowEvent& window);
  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID instance);

  engine::Engine& engine_;
  UiRenderer& ui_;
  bool followsFocus_ = true;
  std::array<bool, kDrivingKeyCount> held_{};
  // By engine key: went down in this frame's events; released in them too, after going down.
  std::array<bool, engine::kKeyCount> wentDown_{};
  std::array<bool, engine::kKeyCount> releaseLater_{};
  KeyboardAxes keyAxes_;
  float stickSteer_ = 0.0f;         // left stick, -1 to 1 past its dead zone
  float stickLook_ = 0.0f;          // right stick, the same
  float rightTrigger_ = 0.0f;       // 0 to 1
  float leftTrigger_ = 0.0f;        // 0 to 1
  std::array<float, 3> written_{};  // the last values handed to the engine
  std::vector<SDL_GameController*> controllers_;
};

}  // namespace backend
