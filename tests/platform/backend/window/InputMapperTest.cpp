// The player's devices in a real window: keys and gamepad events, pushed into SDL's queue as the
// desktop would deliver them, become the engine's driving axes, keys, menu navigation and focus,
// by the player's bindings, dead zone and steering sensitivity; a capture takes the next key or
// pad control for the settings panel.
#include "platform/backend/window/InputMapper.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/engine/InputBindings.h"
#include "tests/fixtures/WindowFixture.h"

namespace {

using engine::Axis;

// Feeds made-up SDL events to a running window and checks what the engine's input, menus and focus
// make of them. The helpers only queue an event; it takes effect when Window() next runs a frame,
// so tests push, run frames, then read Engine().Input(). A key, button or stick stays as last
// pushed until another event changes it, which is why cases let go of their control before the
// next begins. Bindings, dead zone and sensitivity are changed through Engine().Bindings() while
// the game runs.
void PushKey(SDL_Scancode scancode, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
  SDL_PushEvent(&event);
}

// SDL's range is -32768 to 32767 for a stick and 0 to 32767 for a trigger, and a stick's vertical
// axis grows downwards.
void PushStick(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERAXISMOTION;
  event.caxis.axis = static_cast<Uint8>(axis);
  event.caxis.value = value;
  SDL_PushEvent(&event);
}

// Queues one edge only: a button pushed down counts as held until the matching release is pushed.
void PushButton(SDL_GameControllerButton button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  event.cbutton.button = static_cast<Uint8>(button);
  event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&event);
}

// Only the event is made up; the desktop's real focus does not move.
void PushFocus(bool gained) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&event);
}

class InputMapperTest : public WindowFixture {
 protected:
  float AxisValue(Axis axis) { return Engine().Input().GetAxis(axis); }
};

TEST_F(InputMapperTest, DrivingKeysMoveTheirAxisSmoothlyAndLetGo) {
  struct Case {
    SDL_Scancode key;
    Axis axis;
    float full;
  };
  for (const Case& c :
       {Case{SDL_SCANCODE_UP, Axis::Throttle, 1.0f}, Case{SDL_SCANCODE_W, Axis::Throttle, 1.0f},
        Case{SDL_SCANCODE_DOWN, Axis::Throttle, -1.0f}, Case{SDL_SCANCODE_S, Axis::Throttle, -1.0f},
        Case{SDL_SCANCODE_LEFT, Axis::Steer, -1.0f}, Case{SDL_SCANCODE_A, Axis::Steer, -1.0f},
        Case{SDL_SCANCODE_RIGHT, Axis::Steer, 1.0f}, Case{SDL_SCANCODE_D, Axis::Steer, 1.0f}}) {
    SCOPED_TRACE(SDL_GetScancodeName(c.key));
    PushKey(c.key, true);
    Window().Frame();
    // Multiplying by the end value, 1 or -1, turns both directions positive, so one pair of bounds
    // serves all keys: -0.2 on the way to -1 becomes 0.2.
    const float first = AxisValue(c.axis) * c.full;
    EXPECT_GT(first, 0.0f) << "moves at once";
    EXPECT_LT(first, 1.0f) << "but not all the way in one frame";
    Window().Wait(0.4);
    // Compared exactly: the axis must land on its end, not merely come close to it.
    EXPECT_EQ(AxisValue(c.axis), c.full) << "held, it reaches the end";
    PushKey(c.key, false);
    // The next case may use the same axis, as Up and W do, and its first-frame check needs a start
    // from the centre.
    Window().Wait(0.3);
    EXPECT_EQ(AxisValue(c.axis), 0.0f) << "let go, it returns to the centre";
  }
}

TEST_F(InputMapperTest, AnAxisNoDeviceMovesKeepsWhatTheScriptSet) {
  Engine().Input().SetAxis(Axis::Throttle, 0.7f);
  Engine().Input().SetAxis(Axis::Steer, -0.4f);
  // If the mapper wrote a resting 0 every frame, these frames would wipe both values.
  Window().Frames(10);
  EXPECT_FLOAT_EQ(AxisValue(Axis::Throttle), 0.7f);
  EXPECT_FLOAT_EQ(AxisValue(Axis::Steer), -0.4f);
}

TEST_F(InputMapperTest, TheDefaultKeysOfEveryActionAndEscapeTheBackKey) {
  // W and Left appear here as well as in the axis test: a driving key sets its key state besides
  // moving its axis. Each Shift is pressed alone, so either one has to work Nitro by itself.
  for (const auto& [key, engineKey] : {std::pair{SDL_SCANCODE_SPACE, engine::Key::Handbrake},
                                       std::pair{SDL_SCANCODE_ESCAPE, engine::Key::Back},
                                       std::pair{SDL_SCANCODE_LSHIFT, engine::Key::Nitro},
                                       std::pair{SDL_SCANCODE_RSHIFT, engine::Key::Nitro},
                                       std::pair{SDL_SCANCODE_F, engine::Key::Stinger},
                                       std::pair{SDL_SCANCODE_P, engine::Key::Pause},
                                       std::pair{SDL_SCANCODE_R, engine::Key::Retry},
                                       std::pair{SDL_SCANCODE_W, engine::Key::Throttle},
                                       std::pair{SDL_SCANCODE_LEFT, engine::Key::SteerLeft}}) {
    SCOPED_TRACE(SDL_GetScancodeName(key));
    PushKey(key, true);
    Window().Frame();
    EXPECT_TRUE(Engine().Input().IsDown(engineKey));
    PushKey(key, false);
    Window().Frame();
    EXPECT_FALSE(Engine().Input().IsDown(engineKey));
  }
}

TEST_F(InputMapperTest, AKeyTappedBetweenTwoFramesIsSeenDownForOneFrame) {
  // Both edges are queued before the frame, and the key is already up by the end of the queue. The
  // press has to be remembered for that frame and dropped in the next, or a quick tap would be
  // lost.
  PushKey(SDL_SCANCODE_ESCAPE, true);
  PushKey(SDL_SCANCODE_ESCAPE, false);
  Window().Frame();
  EXPECT_TRUE(Engine().Input().IsDown(engine::Key::Back));
  Window().Frame();
  EXPECT_FALSE(Engine().Input().IsDown(engine::Key::Back));
}

TEST_F(InputMapperTest, TheBackKeyLeavesTheLevelSelectionAsTheBackButtonDoes) {
  // Relaunch hands back a text that is empty on success, so a failure shows its reason here.
  ASSERT_EQ(Relaunch("LevelSelection"), "");
  Window().Frames(2);
  PushKey(SDL_SCANCODE_ESCAPE, true);
  PushKey(SDL_SCANCODE_ESCAPE, false);
  EXPECT_TRUE(FramesUntilScene("ModeSelection", 10));
}

TEST_F(InputMapperTest, TabArrowsAndEnterWorkTheMenusUnlessTheCarTakesTheArrows) {
  ASSERT_EQ(Relaunch("MainMenu"), "");
  Window().Frames(2);
  // Press and release are queued together, and several taps may wait for the same frame. They are
  // worked off in order, so Tab can move the highlight and Enter press it within one frame.
  const auto tap = [](SDL_Scancode key) {
    PushKey(key, true);
    PushKey(key, false);
  };
  tap(SDL_SCANCODE_TAB);  // the first control in reading order: Exit
  tap(SDL_SCANCODE_RETURN);
  Window().Frame();
  ASSERT_TRUE(Game().Engine().FindByPath("Canvas/ExitDialogue")->ActiveSelf());
  tap(SDL_SCANCODE_RETURN);  // Exit went under the dialog: Enter is its safe answer
  Window().Frame();
  EXPECT_FALSE(Game().Engine().FindByPath("Canvas/ExitDialogue")->ActiveSelf());
  // A closed dialog does not tell which answer was given; the absence of a quit request does.
  EXPECT_FALSE(Engine().App().QuitRequested());

  // A frame in which the player's car drove: the arrows are its alone.
  Engine().Input().ClaimDriving();
  // The claim made before this frame still holds for the taps taken in by the next one. Nothing
  // renews it, so the arrows work the menu again in the frame after that.
  Window().Frame();
  tap(SDL_SCANCODE_DOWN);
  tap(SDL_SCANCODE_DOWN);
  tap(SDL_SCANCODE_RETURN);  // nothing highlighted: shows the highlight, on Play
  Window().Frame();
  // Had the arrows counted, a control would already have been highlighted and Enter would have
  // pressed it.
  EXPECT_FALSE(Game().Engine().FindByPath("Canvas/LoadingScreen")->ActiveSelf());
  tap(SDL_SCANCODE_DOWN);  // free again: Garage, below Play
  tap(SDL_SCANCODE_RETURN);
  Window().Frame();
  EXPECT_TRUE(Game().Engine().FindByPath("Canvas/LoadingScreen")->ActiveSelf())
      << "the garage is on its way";
}

TEST_F(InputMapperTest, AGamepadDrivesWithItsStickAndTriggersAndIsThenTheDeviceInUse) {
  PushStick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  PushStick(SDL_CONTROLLER_AXIS_LEFTX, -32767);
  // One frame is enough here: unlike a key, the stick and trigger set their axis straight to the
  // value they report.
  Window().Frame();
  EXPECT_EQ(AxisValue(Axis::Throttle), 1.0f);
  EXPECT_EQ(AxisValue(Axis::Steer), -1.0f);

  // The left trigger asks for reverse: the car brakes first, then backs up.
  PushStick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  // The right trigger is let go first, so the axis shows the left one alone. A pull of 16384 is
  // half the travel and reads slightly less than half, with the sign turned for reverse.
  PushStick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 16384);
  // About 6% of the stick's travel, which the default dead zone swallows.
  PushStick(SDL_CONTROLLER_AXIS_LEFTX, 2000);
  Window().Frame();
  EXPECT_NEAR(AxisValue(Axis::Throttle), -0.47f, 0.01f);
  EXPECT_EQ(AxisValue(Axis::Steer), 0.0f) << "a stick at rest inside its dead zone is centred";

  for (const auto& [button, engineKey] :
       {std::pair{SDL_CONTROLLER_BUTTON_B, engine::Key::Back},
        std::pair{SDL_CONTROLLER_BUTTON_X, engine::Key::Nitro},
        std::pair{SDL_CONTROLLER_BUTTON_Y, engine::Key::Retry},
        std::pair{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, engine::Key::Stinger},
        std::pair{SDL_CONTROLLER_BUTTON_START, engine::Key::Pause},
        std::pair{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, engine::Key::Handbrake}}) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(button));
    PushButton(button, true);
    Window().Frame();
    EXPECT_TRUE(Engine().Input().IsDown(engineKey));
    PushButton(button, false);
    Window().Frame();
    EXPECT_FALSE(Engine().Input().IsDown(engineKey));
  }
  // The device is the one last used, not one still held. The left trigger is never let go in this
  // test, yet a single tapped key hands the device over to the keyboard.
  EXPECT_EQ(Engine().Input().Device(), engine::InputDevice::Gamepad) << "the device in use";
  PushKey(SDL_SCANCODE_SPACE, true);
  PushKey(SDL_SCANCODE_SPACE, false);
  Window().Frame();
  EXPECT_EQ(Engine().Input().Device(), engine::InputDevice::Keyboard);
}

TEST(InputBindingNamesTest, EveryBindableControlIsOneSdlNames) {
  int keys = 0;
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    const auto scancode = static_cast<SDL_Scancode>(code);
    const std::string name = SDL_GetScancodeName(scancode);
    // SDL gives an empty name to codes it has no key for; those are passed over.
    if (!name.empty() && engine::IsBindable(engine::BindingSlot::Key, name)) {
      ++keys;
      // Bindings hold a key by its name, so the name must lead back to the same scancode. If two
      // codes shared a name, a binding could end up on the wrong key.
      EXPECT_EQ(SDL_GetScancodeFromName(name.c_str()), scancode) << name;
    }
  }
  // Fixed on purpose at 70: adding a key to the bindable set, or taking one out, has to be matched
  // here.
  EXPECT_EQ(keys, 26 + 10 + 34) << "letters, digits and the named keys";
  int pads = 0;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
    // The name can be null for a button SDL does not name, so that is tested before IsBindable
    // sees it.
    pads += name != nullptr && engine::IsBindable(engine::BindingSlot::Pad, name) ? 1 : 0;
  }
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
    const std::string name =
        SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a));
    // A signed name such as +righty means one way of a stick, so each axis is tried bare, with a
    // minus and with a plus. Only the spellings that can be bound add to the count.
    for (const std::string& control : {name, "-" + name, "+" + name}) {
      pads += engine::IsBindable(engine::BindingSlot::Pad, control) ? 1 : 0;
    }
  }
  EXPECT_EQ(pads, 18) << "the buttons but A, B and the d-pad, the triggers and the sticks' ways";
}

TEST_F(InputMapperTest, ACapturedKeyDrivesItsActionAtOnceAndEscapeCancelsACapture) {
  engine::InputBindings& bindings = Engine().Bindings();
  // From here the next key goes to the capture and not to the game. Taking one key ends it, so a
  // further change needs a new StartCapture.
  bindings.StartCapture(engine::Key::Nitro, engine::BindingSlot::Key);
  PushKey(SDL_SCANCODE_N, true);
  PushKey(SDL_SCANCODE_N, false);
  Window().Frame();
  EXPECT_FALSE(bindings.IsCapturing());
  EXPECT_FALSE(Engine().Input().IsDown(engine::Key::Nitro)) << "the captured press drives nothing";
  // The captured key takes the place of the action's earlier one: N now works Nitro and Left Shift
  // no longer does.
  for (const auto& [key, nitro] :
       {std::pair{SDL_SCANCODE_N, true}, std::pair{SDL_SCANCODE_LSHIFT, false}}) {
    SCOPED_TRACE(SDL_GetScancodeName(key));
    PushKey(key, true);
    Window().Frame();
    EXPECT_EQ(Engine().Input().IsDown(engine::Key::Nitro), nitro);
    PushKey(key, false);
    Window().Frame();
  }

  // Escape is kept for cancelling, so it cannot be captured as a key. The action keeps the control
  // it had, here still the default Up.
  bindings.StartCapture(engine::Key::Throttle, engine::BindingSlot::Key);
  PushKey(SDL_SCANCODE_ESCAPE, true);
  PushKey(SDL_SCANCODE_ESCAPE, false);
  Window().Frame();
  EXPECT_FALSE(bindings.IsCapturing());
  EXPECT_FALSE(Engine().Input().IsDown(engine::Key::Back)) << "Escape only cancelled";
  EXPECT_EQ(bindings.Control(engine::Key::Throttle, engine::BindingSlot::Key), "Up");

  bindings.StartCapture(engine::Key::Stinger, engine::BindingSlot::Pad);
  PushStick(SDL_CONTROLLER_AXIS_RIGHTY, 3000);  // at rest: no binding
  // The two pushes arrive in the same frame. The first, 9% of the travel, leaves the capture
  // waiting; the second, 92%, is taken, and its positive sign gives the plus in the name.
  PushStick(SDL_CONTROLLER_AXIS_RIGHTY, 30000);
  Window().Frame();
  EXPECT_EQ(bindings.Control(engine::Key::Stinger, engine::BindingSlot::Pad), "+righty");
  // Back to the centre first, so that the push after it is a new one and not the rest of the push
  // that made the binding.
  PushStick(SDL_CONTROLLER_AXIS_RIGHTY, 0);
  PushStick(SDL_CONTROLLER_AXIS_RIGHTY, 32767);
  Window().Frame();
  EXPECT_TRUE(Engine().Input().IsDown(engine::Key::Stinger)) << "pushed past half its travel";
}

TEST_F(InputMapperTest, TheDeadZoneAndSensitivityShapeTheSticksSteering) {
  // The travel beyond the dead zone is stretched over the full range. At 40%, 9830 is 0.30 of the
  // travel and gives 0, while 22937 is 0.70 and gives (0.70 - 0.40) / 0.60 = 0.5. Sensitivity
  // multiplies the result: half travel at 200% steers fully, and full left at 50% gives only -0.5.
  struct Case {
    int deadZone;
    int sensitivity;
    Sint16 stick;
    float steer;
  };
  for (const Case& c :
       {Case{40, 100, 9830, 0.0f}, Case{40, 100, 22937, 0.5f}, Case{0, 100, 16384, 0.5f},
        Case{0, 200, 16384, 1.0f}, Case{0, 50, -32767, -0.5f}}) {
    SCOPED_TRACE(testing::Message() << c.deadZone << "% " << c.sensitivity << "% " << c.stick);
    // Both settings are changed mid-run and count from the next frame, with no relaunch.
    Engine().Bindings().SetStickDeadZone(c.deadZone);
    Engine().Bindings().SetSteerSensitivity(c.sensitivity);
    PushStick(SDL_CONTROLLER_AXIS_LEFTX, c.stick);
    Window().Frame();
    EXPECT_NEAR(AxisValue(Axis::Steer), c.steer, 0.01f);
  }
  // The last case left the stick fully left and the dead zone at 0, so the stick must be centred
  // exactly for the key to steer alone.
  PushStick(SDL_CONTROLLER_AXIS_LEFTX, 0);
  Engine().Bindings().SetSteerSensitivity(200);
  PushKey(SDL_SCANCODE_RIGHT, true);
  // For a key, sensitivity changes how fast the axis travels and not where it ends, so this wait
  // is kept short.
  Window().Wait(0.15);
  EXPECT_EQ(AxisValue(Axis::Steer), 1.0f) << "the keys turn the wheel twice as fast";
  PushKey(SDL_SCANCODE_RIGHT, false);
}

TEST_F(InputMapperTest, TheWindowsFocusIsTheApps) {
  // Windows opening on the shared display (this one, other tests') move the real focus once
  // each; such an event can land behind the pushed one, so the push is repeated after it.
  const auto pushUntil = [&](bool gained) {
    // Stops as soon as the state is the wanted one, and after three tries at most, so a window
    // that ignores the event fails the test and does not hang it.
    for (int tries = 0; tries < 3 && Engine().App().IsFocused() != gained; ++tries) {
      PushFocus(gained);
      Window().Frame();
    }
    // Returns the focus itself, not whether the push worked: a successful pushUntil(false) gives
    // false.
    return Engine().App().IsFocused();
  };
  // The loss comes first, because with the focus already held a gain would end the loop without
  // pushing anything.
  EXPECT_FALSE(pushUntil(false));
  EXPECT_TRUE(pushUntil(true));
}

class ScriptedInputMapperTest : public InputMapperTest {
 protected:
  // Set in the constructor, which gtest runs before SetUp, so the option is in place by the time
  // the window is launched.
  ScriptedInputMapperTest() { options_.window.followsFocus = false; }
};

TEST_F(ScriptedInputMapperTest, AScriptedRunKeepsItsFocus) {
  // The same event takes the focus away in the test above; here it must change nothing, so one
  // push is enough.
  PushFocus(false);
  Window().Frame();
  EXPECT_TRUE(Engine().App().IsFocused());
}

}  // namespace
