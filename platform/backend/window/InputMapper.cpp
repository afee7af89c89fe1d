/*
 * Keeps the raw state of keys, buttons and sticks, and works out each action from that state and
 * the bindings. HandleEvent resolves the bindings and sends the event to its handler, which stores
 * the raw change; Refresh then passes a bound action to SetKey only if its outcome differs from
 * the last one. Update reads the same raw state to build the axes. BeginEvents has to come before
 * a frame's events: it sends the releases SetKey put off and clears the marks SetKey decides by.
 */
#include "platform/backend/window/InputMapper.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/backend/ui/UiRenderer.h"
#include "platform/engine/Engine.h"

namespace backend {

namespace {

// Fixed for triggers; the sticks' dead zone comes from the bindings, as a percentage.
constexpr float kTriggerDeadZone = 0.05f;
// SDL's axes run from -32768 to 32767, so a stick fully left or up reads a hair beyond -1;
// PastDeadZone caps that.
constexpr float kAxisMax = 32767.0f;
// A stick or trigger bound to an action presses its key past half its travel; a capture takes
// the same, so a stick at rest never binds itself.
constexpr float kPressedTravel = 0.5f;

// The share of the travel past the dead zone, so a stick at rest reads exactly 0.
float PastDeadZone(float value, float deadZone) {
  // With a dead zone of 0.2 a value of 0.6 gives 0.4 / 0.8 = 0.5, and 0.1 gives a negative share,
  // read as 0. The dead zone has to stay below 1 for the divisor to be positive.
  const float magnitude = (std::fabs(value) - deadZone) / (1.0f - deadZone);
  return magnitude <= 0.0f ? 0.0f : std::copysign(std::min(magnitude, 1.0f), value);
}

// A trigger moves one way from 0, so its binding carries no sign.
bool IsTrigger(SDL_GameControllerAxis axis) {
  return axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// A stick's half ("-leftx") or a trigger ("righttrigger") by its name, with the way it goes.
std::pair<SDL_GameControllerAxis, float> PadAxis(const std::string& control) {
  // "-leftx" becomes the left stick's X axis with way -1; the sign is skipped before SDL looks up
  // the name.
  if (!control.empty() && (control[0] == '-' || control[0] == '+')) {
    return {SDL_GameControllerGetAxisFromString(control.c_str() + 1),
            control[0] == '-' ? -1.0f : 1.0f};
  }
  return {SDL_GameControllerGetAxisFromString(control.c_str()), 1.0f};
}

}  // namespace

// Closes the handles OpenController took and no removal event has closed since.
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
  // Without this, a key pressed in an earlier frame would have its release put off once more.
  wentDown_.fill(false);
}

// Down and up within one frame's events: the engine gets the press now and the release at the next
// BeginEvents. Up in a later frame: the release goes out at once.
void InputMapper::SetKey(engine::Key key, bool down) {
  const auto index = static_cast<std::size_t>(key);
  // Holds what the devices ask for, even while the release is still waiting, because Refresh
  // compares against it.
  actionDown_[index] = down;
  if (down) {
    engine_.Input().SetKey(key, true);
    wentDown_[index] = true;
    // Down, up, down in one frame ends held: the second press has to cancel the waiting release.
    releaseLater_[index] = false;
  } else if (wentDown_[index]) {
    releaseLater_[index] = true;
  } else {
    engine_.Input().SetKey(key, false);
  }
}

void InputMapper::Resolve() {
  engine::InputBindings& bindings = engine_.Bindings();
  // Runs at every event and every Update, so the lookups by name are done only when the revision
  // has moved.
  if (bindings.Revision() == resolvedRevision_) {
    return;
  }
  resolvedRevision_ = bindings.Revision();
  for (const engine::Key action : engine::BindableActions()) {
    Resolved& resolved = resolved_[static_cast<std::size_t>(action)];
    for (std::size_t i = 0; i < resolved.keys.size(); ++i) {
      const std::string& name =
          bindings.Control(action, i == 0 ? engine::BindingSlot::Key : engine::BindingSlot::AltKey);
      // An unbound slot becomes SDL_SCANCODE_UNKNOWN, as does a name SDL doesn't know;
      // KeyboardHolds skips both.
      resolved.keys[i] =
          name.empty() ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromName(name.c_str());
    }
    const std::string& control = bindings.Control(action, engine::BindingSlot::Pad);
    // The name is tried as a button and as an axis. SDL's names for the two don't overlap, so at
    // least one lookup comes back invalid, and both do for an unbound control.
    resolved.button = SDL_GameControllerGetButtonFromString(control.c_str());
    std::tie(resolved.axis, resolved.way) = PadAxis(control);
  }
}

// Takes the first action, in BindableActions' order, that has the key in either slot. The unknown
// scancode can match an unbound slot here, but Refresh then goes by KeyboardHolds.
std::optional<engine::Key> InputMapper::ActionOfKey(SDL_Scancode scancode) const {
  for (const engine::Key action : engine::BindableActions()) {
    const auto& keys = resolved_[static_cast<std::size_t>(action)].keys;
    if (std::find(keys.begin(), keys.end(), scancode) != keys.end()) {
      return action;
    }
  }
  return std::nullopt;
}

bool InputMapper::KeyboardHolds(engine::Key action) const {
  const auto& keys = resolved_[static_cast<std::size_t>(action)].keys;
  return std::any_of(keys.begin(), keys.end(), [this](SDL_Scancode scancode) {
    // SDL reports keys it can't identify as the unknown scancode; without this test, holding one
    // would press every action with an unbound slot.
    return scancode != SDL_SCANCODE_UNKNOWN && keysHeld_[scancode];
  });
}

// A button wins over an axis; with neither bound the amount is 0.
float InputMapper::PadAmount(engine::Key action) {
  const Resolved& resolved = resolved_[static_cast<std::size_t>(action)];
  if (resolved.button != SDL_CONTROLLER_BUTTON_INVALID) {
    return buttonsHeld_[resolved.button] ? 1.0f : 0.0f;
  }
  if (resolved.axis == SDL_CONTROLLER_AXIS_INVALID) {
    return 0.0f;
  }
  const float deadZone = IsTrigger(resolved.axis)
                             ? kTriggerDeadZone
                             : static_cast<float>(engine_.Bindings().StickDeadZone()) / 100.0f;
  // For "-leftx" with a dead zone of 0.2, the stick at -0.6 gives -1 * -0.5 = 0.5, while +0.6
  // gives -0.5 and is cut to 0. The two halves of one stick can so serve opposite actions.
  return std::max(0.0f, resolved.way * PastDeadZone(sticks_[resolved.axis], deadZone));
}

void InputMapper::Refresh(engine::Key action) {
  // Letting go of one control keeps the action down while another still holds it. The travel
  // counts past the dead zone: with 0.2, a stick presses from about 0.6 of its raw travel.
  const bool down = KeyboardHolds(action) || PadAmount(action) >= kPressedTravel;
  if (down != actionDown_[static_cast<std::size_t>(action)]) {
    SetKey(action, down);
  }
}

// One stick can serve several actions, so a pad event checks them all instead of looking one up.
void InputMapper::RefreshAll() {
  for (const engine::Key action : engine::BindableActions()) {
    Refresh(action);
  }
}

void InputMapper::HandleEvent(const SDL_Event& event, float pointerScale) {
  // Comes first, since the handlers below look actions up by the resolved codes.
  Resolve();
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
      // Here the event carries a device index; on removal it carries an instance id, which is
      // another numbering.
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
  const SDL_Scancode scancode = key.keysym.scancode;
  // Only a fresh press goes to the capture. Releases pass on below, so a key already held when the
  // capture began doesn't stay held.
  if (down && key.repeat == 0 && engine_.Bindings().IsCapturing()) {
    CaptureKey(key);
    return;
  }
  if (down) {
    // Comes before the repeat check below, which would drop the repeats that navigation uses.
    NavigateByKey(key);
  }
  // The range check guards the index into keysHeld_.
  if (key.repeat != 0 || scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
    return;
  }
  // Scancodes: a key sits under the same finger on every keyboard layout.
  if (scancode == SDL_SCANCODE_ESCAPE || scancode == SDL_SCANCODE_AC_BACK) {
    // Back has a fixed key and bypasses the bindings; returning here also keeps Escape out of
    // keysHeld_.
    SetKey(engine::Key::Back, down);
    return;
  }
  // Has to be stored before Refresh, which reads it through KeyboardHolds.
  keysHeld_[scancode] = down;
  if (const auto action = ActionOfKey(scancode)) {
    Refresh(*action);
  }
}

void InputMapper::CaptureKey(const SDL_KeyboardEvent& key) {
  engine::InputBindings& bindings = engine_.Bindings();
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
      bindings.CancelCapture();
      return;
    case SDL_SCANCODE_DELETE:
      bindings.Offer(engine::InputDevice::Keyboard, "");
      return;
    default:
      break;
  }
  // Stores the scancode's name, the form Resolve turns back into a scancode.
  bindings.Offer(engine::InputDevice::Keyboard, SDL_GetScancodeName(key.keysym.scancode));
}

// Tab and Enter are handled first, as they work while driving too; the arrows come after the check
// for a driven car.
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

// SDL gives window coordinates and the UI gets drawable pixels: at a scale of 2, x = 100 becomes
// 200.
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
  // The range check comes first, as the button later indexes buttonsHeld_. A, B and the d-pad stop
  // here, so a capture is never offered them.
  if (button.button >= SDL_CONTROLLER_BUTTON_MAX || MenuButton(button, down)) {
    return;
  }
  const auto which = static_cast<SDL_GameControllerButton>(button.button);
  if (down && engine_.Bindings().IsCapturing()) {
    engine_.Bindings().Offer(engine::InputDevice::Gamepad,
                             SDL_GameControllerGetStringForButton(which));
    return;
  }
  // A release during a capture lands here too, so a button held from before it is let go.
  buttonsHeld_[which] = down;
  RefreshAll();
}

// Returns true when the button belongs to the menus, for its release as well as its press, so that
// HandleButton stores neither.
bool InputMapper::MenuButton(const SDL_ControllerButtonEvent& button, bool down) {
  if (button.button == SDL_CONTROLLER_BUTTON_B) {
    // Only the press cancels a capture; a release still reaches Back, so a B held from before the
    // capture comes up.
    if (down && engine_.Bindings().IsCapturing()) {
      engine_.Bindings().CancelCapture();
    } else {
      SetKey(engine::Key::Back, down);
    }
    return true;
  }
  const auto step = [&](int dx, int dy) {
    if (down) {
      ui_.Navigate(engine_, dx, dy);
    }
    return true;
  };
  switch (button.button) {
    case SDL_CONTROLLER_BUTTON_A:
      if (down) {
        ui_.PressHighlighted(engine_);
      }
      return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return step(0, -1);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return step(0, 1);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return step(-1, 0);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return step(1, 0);
    default:
      return false;
  }
}

void InputMapper::HandleStick(const SDL_ControllerAxisEvent& motion) {
  // Guards the index into sticks_.
  if (motion.axis >= SDL_CONTROLLER_AXIS_MAX) {
    return;
  }
  const auto axis = static_cast<SDL_GameControllerAxis>(motion.axis);
  const float value = static_cast<float>(motion.value) / kAxisMax;
  const float deadZone = static_cast<float>(engine_.Bindings().StickDeadZone()) / 100.0f;
  // A stick at rest sends small moves too: only a deliberate one says the gamepad is in use.
  if (PastDeadZone(value, IsTrigger(axis) ? kTriggerDeadZone : deadZone) != 0.0f) {
    engine_.Input().SetDevice(engine::InputDevice::Gamepad);
  }
  // The motion isn't stored, so a stick moved to be bound doesn't steer as well.
  if (engine_.Bindings().IsCapturing()) {
    CaptureStick(motion, value);
    return;
  }
  // Stored raw: the dead zone is applied on reading, so a changed setting counts without a new
  // motion.
  sticks_[axis] = value;
  RefreshAll();
}

void InputMapper::CaptureStick(const SDL_ControllerAxisEvent& motion, float value) {
  if (std::fabs(value) < kPressedTravel) {
    return;
  }
  const auto axis = static_cast<SDL_GameControllerAxis>(motion.axis);
  const std::string name = SDL_GameControllerGetStringForAxis(axis);
  // The left stick at X = -0.7 offers "-leftx" and a pulled right trigger "righttrigger", the
  // forms PadAxis reads back.
  engine_.Bindings().Offer(engine::InputDevice::Gamepad,
                           IsTrigger(axis) ? name : (value < 0.0f ? "-" : "+") + name);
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

// A failed open gives null and adds nothing. All open pads write to the same buttonsHeld_ and
// sticks_, so they act as one.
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
  // Nothing matches when the pad never opened.
  if (gone != controllers_.end()) {
    SDL_GameControllerClose(*gone);
    controllers_.erase(gone);
  }
}

void InputMapper::Update(double realSeconds) {
  using engine::Key;
  // The bindings may have changed since the last event, or no event may have come.
  Resolve();
  const float sensitivity = static_cast<float>(engine_.Bindings().SteerSensitivity()) / 100.0f;
  keyAxes_.Update({KeyboardHolds(Key::Throttle), KeyboardHolds(Key::Brake),
                   KeyboardHolds(Key::SteerLeft), KeyboardHolds(Key::SteerRight)},
                  static_cast<float>(realSeconds), sensitivity);
  // The brake's control asks for reverse throttle: the car brakes while it still rolls forward,
  // then backs up, as the down arrow does.
  const float padSteer = (PadAmount(Key::SteerRight) - PadAmount(Key::SteerLeft)) * sensitivity;
  const float deadZone = static_cast<float>(engine_.Bindings().StickDeadZone()) / 100.0f;
  // Keyboard and pad add up before the clamp: up key at 1 with the brake's trigger at 0.4 gives
  // 0.6, and two full throttles give 1, not 2.
  const std::array<float, 3> wanted{
      std::clamp(keyAxes_.Throttle() + PadAmount(Key::Throttle) - PadAmount(Key::Brake), -1.0f,
                 1.0f),
      std::clamp(keyAxes_.Steer() + padSteer, -1.0f, 1.0f),
      PastDeadZone(sticks_[SDL_CONTROLLER_AXIS_RIGHTX], deadZone)};
  // In the order of wanted; the loop pairs them by index.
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
