// The driving lesson of the shipped first level, headless, for a new player: it begins when the
// briefing is dismissed, each message is answered by what the car does on the player's controls
// (a nitro spent among them)
// (not by anything else it does meanwhile) and names the keys of the device in use, the gate
// answers the last, and the lesson's report is the level's first objective, once. The
// autopilot goes through it and wins the level; the next time the level is played the lesson
// does not show.
#include <gtest/gtest.h>

#include <string>

#include "core/Dunrik_InventoryManager.h"
#include "gameplay/Autopilot.h"
#include "gameplay/Dunrik_GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputBindings.h"
#include "platform/engine/InputState.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/RaceManager.h"
#include "tests/fixtures/GameHarness.h"

namespace {

using engine::Axis;

constexpr const char* kLesson = "Modes/Default/SpawnPoints/Level1/Player/DrivingLesson";
constexpr const char* kInstruction = "Canvas/HUD/InstructionText";
constexpr const char* kFirstGate = "Drive up Central Avenue through the yellow gate";

// What the player's controls hold while a message is being answered.
struct Controls {
  float throttle = 0.0f;
  float steer = 0.0f;
  bool handbrake = false;
};

class DrivingLessonTest : public ::testing::Test {
 protected:
  std::string Message(int n) {
    return std::string(kLesson) + "/Messages/MsgPanel/Message" + std::to_string(n);
  }
  engine::InputState& Input() { return harness.Engine().Input(); }
  void Hold(const Controls& controls) {
    Input().SetAxis(Axis::Throttle, controls.throttle);
    Input().SetAxis(Axis::Steer, controls.steer);
    Input().SetKey(engine::Key::Handbrake, controls.handbrake);
  }
  // Holds the controls until message n is answered (it goes), at most the seconds given, then
  // lets go; true when it was answered.
  bool AnswerWith(int n, const Controls& controls, double seconds = 8.0) {
    Hold(controls);
    for (int frame = 0; frame < seconds * 60 && harness.IsShown(Message(n)); ++frame) {
      harness.Game().Frame();
    }
    Hold({});
    return !harness.IsShown(Message(n));
  }
  // Runs the three seconds after an answer; true when message n shows then.
  bool Next(int n) {
    harness.Game().Wait(3.1);
    return harness.IsShown(Message(n));
  }
  int Nitros() { return Dunrik_InventoryManager::Instance()->FindItem("nitro")->Amount; }
  // Messages 1 to 4 answered in turn.
  void DriveTheFirstFour() {
    EXPECT_TRUE(AnswerWith(1, {1.0f, 0.0f, false}));
    ASSERT_TRUE(Next(2));
    EXPECT_TRUE(AnswerWith(2, {0.3f, 1.0f, false}));
    ASSERT_TRUE(Next(3));
    EXPECT_TRUE(AnswerWith(3, {-1.0f, 0.0f, false})) << "brakes to a stop, then backs up";
    ASSERT_TRUE(Next(4));
    Hold({1.0f, 0.0f, false});
    harness.Game().Wait(1.5);
    EXPECT_FALSE(harness.IsShown(kLesson + std::string("/Gate")));
    EXPECT_TRUE(AnswerWith(4, {0.0f, -1.0f, true})) << "a slide on the handbrake, turning left";
  }
  engine::SceneObject& Car() {
    return *harness.Engine()
                .FindByPath("RaceKitObject")
                ->GetComponent<racing::RaceManager>()
                ->PlayerCar();
  }

  GameHarness harness{GameHarness::Tutorials::New};
};

TEST_F(DrivingLessonTest, AMessageNamesTheControlsAsBoundOnEitherDevice) {
  using engine::BindingSlot;
  engine::InputBindings& bindings = harness.Engine().Bindings();
  bindings.Bind(engine::Key::Throttle, BindingSlot::Key, "I");
  bindings.Bind(engine::Key::Throttle, BindingSlot::AltKey, "");
  bindings.Bind(engine::Key::Throttle, BindingSlot::Pad, "-righty");
  harness.OpenBriefing("Default", 1);
  harness.DismissBriefing();
  ASSERT_TRUE(harness.IsShown(Message(1)));
  const std::string text = Message(1) + "/Text";
  EXPECT_EQ(harness.TextAt(text), "Hold I to accelerate, up to 25 km/h.");
  Input().SetDevice(engine::InputDevice::Gamepad);
  harness.Game().Frame();
  EXPECT_EQ(harness.TextAt(text), "Hold Right stick up to accelerate, up to 25 km/h.");
  Input().SetDevice(engine::InputDevice::Keyboard);
  bindings.Bind(engine::Key::Throttle, BindingSlot::AltKey, "Keypad 8");
  harness.Game().Frame();
  EXPECT_EQ(harness.TextAt(text), "Hold I or Keypad 8 to accelerate, up to 25 km/h.")
      << "a rebinding while the message shows is named at once";
}

TEST_F(DrivingLessonTest,
       EachMessageIsAnsweredByWhatTheCarDoesInTurnAndTheLastIsTheFirstObjective) {
  harness.OpenBriefing("Default", 1);
  harness.Game().Wait(1.0);
  EXPECT_FALSE(harness.IsShown(kLesson + std::string("/Messages/MsgPanel")))
      << "nothing shows behind the briefing";
  harness.DismissBriefing();
  ASSERT_TRUE(harness.IsShown(Message(1)));
  const std::string text = Message(1) + "/Text";
  EXPECT_EQ(harness.TextAt(text), "Hold Up or W to accelerate, up to 25 km/h.");
  Input().SetDevice(engine::InputDevice::Gamepad);
  harness.Game().Frame();
  EXPECT_EQ(harness.TextAt(text), "Hold Right trigger to accelerate, up to 25 km/h.");
  Input().SetDevice(engine::InputDevice::Keyboard);

  EXPECT_FALSE(AnswerWith(1, {-1.0f, 0.0f, false}, 3.0)) << "backing up is no answer to speed";
  ASSERT_NO_FATAL_FAILURE(DriveTheFirstFour());
  ASSERT_TRUE(Next(5));
  const int nitros = Nitros();
  Input().SetKey(engine::Key::Nitro, true);
  harness.Game().Frame();
  Input().SetKey(engine::Key::Nitro, false);
  harness.Game().Frame();
  EXPECT_FALSE(harness.IsShown(Message(5))) << "a boost answers it";
  EXPECT_EQ(Nitros(), nitros - 1);
  ASSERT_TRUE(Next(6));

  Dunrik_GameController& level = harness.LevelController();
  EXPECT_EQ(level.Run().Objectives(), 4);
  engine::SceneObject* gate = harness.Engine().FindByPath(kLesson + std::string("/Gate"));
  ASSERT_TRUE(gate != nullptr && gate->ActiveInHierarchy()) << "the gate shows with its message";
  Car().GetComponent<engine::Rigidbody>()->Teleport(gate->Position() + glm::vec3(0, 0.3f, -4.0f),
                                                    gate->Rotation());
  EXPECT_TRUE(AnswerWith(6, {0.5f, 0.0f, false}, 3.0));
  harness.Game().Wait(3.1);
  EXPECT_EQ(level.Run().Objectives(), 3) << "the lesson was the first objective";
  EXPECT_EQ(harness.TextAt(kInstruction), kFirstGate);
  EXPECT_EQ(harness.Engine().Settings().GetInt("DrivingLesson"), 1);
  harness.Game().Wait(5.0);
  EXPECT_EQ(level.Run().Objectives(), 3) << "reported once";
}

TEST_F(DrivingLessonTest, APlayerWithNoNitroIsNotAskedToSpendOne) {
  harness.OpenLevel("Default", 1);
  Dunrik_InventoryManager::Instance()->UpdateItem("nitro", -Nitros());
  ASSERT_NO_FATAL_FAILURE(DriveTheFirstFour());
  harness.Game().Wait(3.1);
  EXPECT_FALSE(harness.IsShown(Message(5))) << "passed over as soon as it showed";
  EXPECT_TRUE(Next(6));
}

TEST_F(DrivingLessonTest, TheAutopilotGoesThroughTheLessonAndWinsAndTheNextPlayHasNoLesson) {
  harness.OpenLevel("Default", 1);
  ASSERT_TRUE(Autopilot::Set(true));
  for (int frame = 0; frame < 240 * 60 && !harness.IsShown("Canvas/LevelComplete"); ++frame) {
    harness.Game().Frame();
  }
  ASSERT_TRUE(harness.IsShown("Canvas/LevelComplete"));
  EXPECT_EQ(harness.Engine().Settings().GetInt("DrivingLesson"), 1);

  harness.Relaunch();
  harness.OpenLevel("Default", 1);
  harness.Game().Frame();
  EXPECT_EQ(harness.TextAt(kInstruction), kFirstGate) << "the lesson hands its objective over";
  harness.Game().Wait(5.0);
  EXPECT_FALSE(harness.IsShown(kLesson + std::string("/Messages/MsgPanel")));
}

}  // namespace
