#include "platform/backend/window/InputMapper.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/ui/UiRenderer.h"
#include "platform/engine/Engine.h"

namespace backend {

namespace {

constexpr float kStickDeadZone = 0.15f;
constexpr float kTriggerDeadZone = 0.05f;
constexpr float kAxisMax = 32767.0f;

// The share of the travel past the dead zone, so a stick at rest reads exactly 0.
float PastDeadZone(float value, float deadZone) {
  const float magnitude = (std::fabs(value) - deadZone) / (1.0f - deadZone);
  return magnitude <= 0.0f ? 0.0f : std::copysign(std::min(magnitude, 1.0f), value);
}

}  // namespace

InputMapper::~InputMapper() {
  for (SDL_GameController* controller : controllers_) {
    SDL_GameControllerClose(controller);
  }
}

void InputMapper::BeginEvents() {
  for (std::size_t i = 0; i < releaseLater_.size(); ++i) {
    if (releaseLater_[i]) {
      engine_.Input().SetKey(static_cast<engine::Key>(i), false);
    }
  }
  releaseLater_.fill(false);
  wentDown_.fill(false);
}

void InputMapper::SetKey(engine::Key key, bool down) {
  const auto index = static_cast<std::size_t>(key);
  if (down) {
    engine_.Input().SetKey(key, true);
    wentDown_[index] = true;
    releaseLater_[index] = false;
  } else if (wentDown_[index]) {
    releaseLater_[index] = true;
  } else {
    engine_.Input().SetKey(key, false);
  }
}

void InputMapper::HandleEvent(const SDL_Event& event, float pointerScale) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(event.key, event.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandlePointer(event, pointerScale);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandleButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      HandleStick(event.caxis);
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(event.window);
      break;
    default:
      break;
  }
}

void InputMapper::HandleKey(const SDL_KeyboardEvent& key, bool down) {
  engine_.Input().SetDevice(engine::InputDevice::Keyboard);
  if (down) {
    NavigateByKey(key);
  }
  if (key.repeat != 0) {
    return;
  }
  // Scancodes: WASD sit under the same fingers on every keyboard layout.
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_W:
      held_[Up] = down;
      break;
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_S:
      held_[Down] = down;
      break;
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_A:
      held_[Left] = down;
      break;
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_D:
      held_[Right] = down;
      break;
    case SDL_SCANCODE_SPACE:
      SetKey(engine::Key::Handbrake, down);
      break;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      SetKey(engine::Key::Nitro, down);
      break;
    case SDL_SCANCODE_F:
      SetKey(engine::Key::Stinger, down);
      break;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      SetKey(engine::Key::Back, down);
      break;
    default:
      break;
  }
}

void InputMapper::NavigateByKey(const SDL_KeyboardEvent& key) {
  // Held down, Tab and the arrows repeat; Enter presses once.
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_TAB:
      ui_.StepHighlight(engine_, (key.keysym.mod & KMOD_SHIFT) != 0 ? -1 : 1);
      return;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      if (key.repeat == 0) {
        ui_.PressHighlighted(engine_);
      }
      return;
    default:
      break;
  }
  // The arrows drive while the player's car takes them.
  if (engine_.Input().IsDriven()) {
    return;
  }
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_UP:
      ui_.Navigate(engine_, 0, -1);
      break;
    case SDL_SCANCODE_DOWN:
      ui_.Navigate(engine_, 0, 1);
      break;
    case SDL_SCANCODE_LEFT:
      ui_.Navigate(engine_, -1, 0);
      break;
    case SDL_SCANCODE_RIGHT:
      ui_.Navigate(engine_, 1, 0);
      break;
    default:
      break;
  }
}

void InputMapper::HandlePointer(const SDL_Event& event, float pointerScale) {
  if (event.type == SDL_MOUSEMOTION) {
    ui_.PointerMoved(engine_, static_cast<float>(event.motion.x) * pointerScale,
                     static_cast<float>(event.motion.y) * pointerScale);
    return;
  }
  if (event.button.button != SDL_BUTTON_LEFT) {
    return;
  }
  const float x = static_cast<float>(event.button.x) * pointerScale;
  const float y = static_cast<float>(event.button.y) * pointerScale;
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    ui_.PointerDown(engine_, x, y);
  } else {
    ui_.PointerUp(engine_, x, y);
  }
}

void InputMapper::HandleButton(const SDL_ControllerButtonEvent& button, bool down) {
  engine_.Input().SetDevice(engine::InputDevice::Gamepad);
  switch (button.button) {
    case SDL_CONTROLLER_BUTTON_B:
      SetKey(engine::Key::Back, down);
      return;
    case SDL_CONTROLLER_BUTTON_X:
      SetKey(engine::Key::Nitro, down);
      return;
    case SDL_CONTROLLER_BUTTON_Y:
      SetKey(engine::Key::Stinger, down);
      return;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      SetKey(engine::Key::Handbrake, down);
      return;
    default:
      break;
  }
  if (!down) {
    return;
  }
  switch (button.button) {
    case SDL_CONTROLLER_BUTTON_A:
      ui_.PressHighlighted(engine_);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      ui_.Navigate(engine_, 0, -1);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      ui_.Navigate(engine_, 0, 1);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      ui_.Navigate(engine_, -1, 0);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      ui_.Navigate(engine_, 1, 0);
      break;
    default:
      break;
  }
}

void InputMapper::HandleStick(const SDL_ControllerAxisEvent& motion) {
  const float value = static_cast<float>(motion.value) / kAxisMax;
  switch (motion.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      stickSteer_ = PastDeadZone(value, kStickDeadZone);
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      stickLook_ = PastDeadZone(value, kStickDeadZone);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      rightTrigger_ = PastDeadZone(value, kTriggerDeadZone);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      leftTrigger_ = PastDeadZone(value, kTriggerDeadZone);
      break;
    default:
      return;
  }
  // A stick at rest sends small moves too: only a deliberate one says the gamepad is in use.
  if (PastDeadZone(value, kStickDeadZone) != 0.0f) {
    engine_.Input().SetDevice(engine::InputDevice::Gamepad);
  }
}

void InputMapper::HandleWindow(const SDL_WindowEvent& window) {
  if (!followsFocus_) {
    return;
  }
  if (window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    engine_.App().SetFocused(true);
  } else if (window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
    engine_.App().SetFocused(false);
  }
}

void InputMapper::OpenController(int deviceIndex) {
  if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
    controllers_.push_back(controller);
  }
}

void InputMapper::CloseController(SDL_JoystickID instance) {
  const auto gone = std::find_if(
      controllers_.begin(), controllers_.end(), [instance](SDL_GameController* controller) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == instance;
      });
  if (gone != controllers_.end()) {
    SDL_GameControllerClose(*gone);
    controllers_.erase(gone);
  }
}

void InputMapper::Update(double realSeconds) {
  keyAxes_.Update({held_[Up], held_[Down], held_[Left], held_[Right]},
                  static_cast<float>(realSeconds));
  // The left trigger asks for reverse throttle: the car brakes while it still rolls forward,
  // then backs up, as the down arrow does.
  const std::array<float, 3> wanted{
      std::clamp(keyAxes_.Throttle() + rightTrigger_ - leftTrigger_, -1.0f, 1.0f),
      std::clamp(keyAxes_.Steer() + stickSteer_, -1.0f, 1.0f), stickLook_};
  constexpr std::array<engine::Axis, 3> kAxes{engine::Axis::Throttle, engine::Axis::Steer,
                                              engine::Axis::Look};
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    // Exactly: a last step smaller than any tolerance still has to land on the end.
    if (wanted[i] != written_[i]) {
      engine_.Input().SetAxis(kAxes[i], wanted[i]);
      written_[i] = wanted[i];
    }
  }
}

}  // namespace backend
