// The shipped levels as a player meets them: a new game from the splash screen to a won first
// level on the autopilot, the race's result panel, the rivals' skill its level names, the harbour
// water that ends a run with its reason, the police chase and its cut-scene (which the autopilot
// continues as a player does), the special delivery's road works and named task, and the first
// level's direction arrows and coins.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/GameManager.h"
#include "gameplay/Autopilot.h"
#include "gameplay/Dunrik_GameController.h"
#include "gameplay/Lights.h"
#include "gameplay/OFFArrow.h"
#include "gameplay/RaceResult.h"
#include "gameplay/TaskManager.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputState.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ReferenceScreen.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/racing/AIDriver.h"
#include "platform/racing/RaceManager.h"
#include "platform/vehicle/CarController.h"
#include "tests/fixtures/GameHarness.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;

// Loop limits below are written as seconds times this, so 60 * kFramesPerSecond gives a drive 3600
// frames before its loop gives up.
constexpr int kFramesPerSecond = 60;

class ShippedLevelsTest : public ::testing::Test {
 protected:
  // Game().Click answers with an empty string when the click went through, and any other answer is
  // printed beside the path. The assertion leaves only this helper: after a failed click the
  // calling test still runs on, already marked as failed.
  void Click(std::string_view path) { ASSERT_EQ(harness.Game().Click(path), "") << path; }
  // Frames until the scene is active; -1 when it did not come within the limit.
  int FramesUntilScene(std::string_view scene, int limit = 10 * kFramesPerSecond) {
    // Counting starts at 1, so a scene that is active after the very first frame gives 1 and
    // callers can simply ask for a result above 0.
    for (int frames = 1; frames <= limit; ++frames) {
      harness.Game().Frame();
      if (harness.Engine().ActiveSceneName() == scene) {
        return frames;
      }
    }
    return -1;
  }
  // Looks the car up afresh on each call and checks no pointer on the way, so a level with its
  // RaceKitObject must be open first.
  SceneObject& PlayerCar() {
    return *harness.Engine()
                .FindByPath("RaceKitObject")
                ->GetComponent<racing::RaceManager>()
                ->PlayerCar();
  }
  // Puts the player's car at the object's place, facing the way given, at rest.
  void PutCarAt(std::string_view path, float headingDegrees = 0.0f) {
    SceneObject* place = harness.Engine().FindByPath(path);
    ASSERT_NE(place, nullptr) << path;
    // The car is set down 0.3 above the object's own position, not level with it.
    PlayerCar().GetComponent<engine::Rigidbody>()->Teleport(
        place->Position() + glm::vec3(0.0f, 0.3f, 0.0f),
        engine::RotationFromEulerDegrees({0.0f, headingDegrees, 0.0f}));
    // Callers check what the place set off straight after this call, so these two frames are the
    // time the game gets to notice the car there.
    harness.Game().Frames(2);
  }
  // The objects at the top of the scene with that name: the spawners' copies.
  int RootsNamed(std::string_view name) {
    // Only the roots are walked, so an object of the same name under a parent is not counted.
    const engine::Scene& scene = *harness.Engine().ActiveScene();
    int count = 0;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
      count += scene.Root(i)->Name() == name ? 1 : 0;
    }
    return count;
  }
  // The saved amount of an item kind (0 coins, 1 gems); -1 when the save file has none.
  int ItemAmount(int kind) {
    // The file is read again on each call, so the tests compare what was really saved, not what
    // the game holds in memory. The first entry of the kind decides.
    const nlohmann::ordered_json save = harness.SaveFile();
    for (const auto& item : save["items"]) {
      if (item["item"] == kind) {
        return item["Amount"];
      }
    }
    return -1;
  }

  // googletest builds a new fixture object for each test, so no test sees the game another one has
  // played.
  GameHarness harness;
};

// Walks the whole path by clicks, with no shortcut through OpenLevel: the two first-run panels,
// the menu, the mode list, the level list, the briefing and then the drive.
TEST_F(ShippedLevelsTest, ANewGameWinsItsFirstLevelOnTheAutopilotAndKeepsTheRewards) {
  harness.Game().Start();
  harness.Game().Frame();
  Click("Canvas/ConsentPanel/Accept");
  Click("Canvas/PrivacyPanel/Continue");
  ASSERT_GT(FramesUntilScene("MainMenu"), 0);
  harness.Game().Frame();
  // Both balances are read before the level starts, because the win is checked as a gain of 250
  // coins and 2 gems, whatever a new game begins with.
  const int coins = ItemAmount(0);
  const int gems = ItemAmount(1);
  Click("Canvas/Play");
  harness.Game().Frame();
  Click("Canvas/ListPanel/ModesList/Default");
  ASSERT_GT(FramesUntilScene("LevelSelection"), 0);
  harness.Game().Frame();
  Click("Canvas/ListPanel/LevelsList/1");
  ASSERT_GT(FramesUntilScene("GamePlay"), 0);
  harness.Game().Frame();
  harness.DismissBriefing();

  // The capture starts after the briefing, so the one ad line counted at the end has to be logged
  // during the drive or the win.
  engine::ScopedLogCapture log;
  ASSERT_TRUE(Autopilot::Set(true));
  // The loop ends on the win panel or after 3600 frames; the assertion after it tells the two
  // apart.
  for (int frame = 0; frame < 60 * kFramesPerSecond && !harness.IsShown("Canvas/LevelComplete");
       ++frame) {
    harness.Game().Frame();
  }
  ASSERT_TRUE(harness.IsShown("Canvas/LevelComplete"));
  harness.Game().Wait(2.0);
  EXPECT_EQ(harness.TextAt("Canvas/LevelComplete/Coins/Amount"), "250");
  EXPECT_EQ(ItemAmount(0), coins + 250);
  EXPECT_EQ(ItemAmount(1), gems + 2);
  EXPECT_EQ(harness.SaveFile()["modesData"][0]["unlockedLevels"], 2);
  EXPECT_EQ(log.Count(LogLevel::Info, "Init Ad:---- Game Play - Level : 1"), 1);
}

// Feeds the places straight into OnRaceResult without driving, first a fourth and then a second in
// the same scene, so a lost race must not stand in the way of a later win.
TEST_F(ShippedLevelsTest, TheRaceAroundTheBlockSaysThePlaceThenShowsWhatAWinPaid) {
  harness.OpenLevel("Default", 3);  // three rivals; the top three pass
  RaceResult& result = *harness.Engine().FindByPath("RaceKitObject")->GetComponent<RaceResult>();
  // Read before either result, so the final gain of exactly 600 also proves that the fourth place
  // paid nothing.
  const int coins = ItemAmount(0);
  result.OnRaceResult(4);
  EXPECT_TRUE(harness.IsShown("Canvas/RacePanel"));
  EXPECT_EQ(harness.TextAt("Canvas/RacePanel/Place"), "4th - only the top 3 count");
  EXPECT_EQ(harness.TextAt("Canvas/RacePanel/Reward/Amount"), "0");
  EXPECT_EQ(harness.TextAt("Canvas/RacePanel/Instruction"), "You Have To Race Again");
  EXPECT_FALSE(harness.IsShown("Canvas/RacePanel/NextLevel"));
  // The horizontal middle of a UI element, worked out on the reference screen so that it can be
  // compared with the reference width.
  const auto centre = [this](std::string_view path) {
    const engine::UiRect rect = engine::ScreenRectOf(
        *harness.Engine().FindByPath(path), {engine::kReferenceWidth, engine::kReferenceHeight});
    return 0.5f * (rect.min.x + rect.max.x);
  };
  // Two buttons stand evenly about the middle when their centres add up to the full width: on a
  // screen 1000 wide, centres at 400 and 600 make 1000, while 400 and 700 would not.
  EXPECT_FLOAT_EQ(centre("Canvas/RacePanel/MainMenu") + centre("Canvas/RacePanel/Retry"),
                  engine::kReferenceWidth)
      << "the buttons left stand centred";

  result.OnRaceResult(2);
  EXPECT_EQ(harness.TextAt("Canvas/RacePanel/Place"), "2nd of 4");
  EXPECT_EQ(harness.TextAt("Canvas/RacePanel/Reward/Amount"), "600");
  harness.Game().Wait(2.0);  // GameWinDelay
  ASSERT_TRUE(harness.IsShown("Canvas/LevelComplete"));
  harness.Game().Wait(1.5);
  EXPECT_EQ(harness.TextAt("Canvas/LevelComplete/Coins/Amount"), "600");
  EXPECT_TRUE(harness.IsShown("Canvas/LevelComplete/Place"));
  EXPECT_EQ(harness.TextAt("Canvas/LevelComplete/Place/Value"), "2nd of 4");
  EXPECT_FALSE(harness.IsShown("Canvas/LevelComplete/Time")) << "the race has no clock";
  EXPECT_EQ(ItemAmount(0), coins + 600);
}

TEST_F(ShippedLevelsTest, TheRivalsOfARaceDriveWithTheSkillItsLevelNames) {
  harness.OpenLevel("Endless", 7);
  // The list counts from zero while levels count from one, so level 7 is entry 6.
  const Level_Data& level = harness.LevelController().Levels().at(6);
  const racing::RaceManager& races =
      *harness.Engine().FindByPath("RaceKitObject")->GetComponent<racing::RaceManager>();
  ASSERT_GT(level.RivalSkill, 0.0f);
  // With equal values the check below would pass even if the level's skill were ignored and the
  // kit's used.
  ASSERT_NE(level.RivalSkill, races.aiSkill) << "the level's own, not the kit's";
  int rivals = 0;
  for (const SceneObject* car : races.Standings()) {
    // The standings are not taken to hold rivals alone: the player's car is passed over, so it is
    // neither counted nor asked for an AIDriver.
    if (car != races.PlayerCar()) {
      ++rivals;
      EXPECT_FLOAT_EQ(car->GetComponent<racing::AIDriver>()->skill, level.RivalSkill);
    }
  }
  // Without this count an empty list of standings would pass, since the loop would then check
  // nothing.
  EXPECT_EQ(rivals, 5);
}

TEST_F(ShippedLevelsTest, DrivingOffThePierEndsTheHarbourRunWithItsReason) {
  harness.OpenLevel("Default", 6);
  // On the pier, facing its south edge, foot down: the car drops into the harbour.
  PutCarAt("Levels/HarbourRun/Ferry", 180.0f);
  // The axis is set once and stays down while the loop runs, for at most 300 frames or until the
  // level stops playing.
  harness.Engine().Input().SetAxis(engine::Axis::Throttle, 1.0f);
  for (int frame = 0; frame < 5 * kFramesPerSecond && harness.LevelController().IsPlaying();
       ++frame) {
    harness.Game().Frame();
  }
  harness.Engine().Input().SetAxis(engine::Axis::Throttle, 0.0f);
  // The loop also ends when its time is up, so this makes sure the run was really over before its
  // status is read.
  ASSERT_FALSE(harness.LevelController().IsPlaying());
  // The status is there as soon as play stops, while the panel is looked for only after the delay
  // below.
  EXPECT_EQ(GameManager::Instance().GameStatus(), "Loose");
  harness.Game().Wait(2.0);  // GameLooseDelay
  EXPECT_TRUE(harness.IsShown("Canvas/LevelFailed"));
  EXPECT_TRUE(harness.IsShown("Canvas/LevelFailed/ReasonObject"));
  EXPECT_EQ(harness.TextAt("Canvas/LevelFailed/ReasonObject/GameOverText"),
            "You drove into the water.");
  EXPECT_EQ(harness.Engine()
                .FindByPath("Canvas/LevelFailed/ReasonObject/GameOverLogo")
                ->GetComponent<engine::Image>()
                ->sprite,
            "textures/ui/water.png");
}

TEST_F(ShippedLevelsTest, TheChaseZoneSetsThePoliceCarOnThePlayer) {
  harness.OpenLevel("Default", 5);
  SceneObject* spot = harness.Engine().FindByPath("Levels/PoliceChase/ChaseZone/PoliceSpot");
  ASSERT_NE(spot, nullptr);
  // The police car is found as the only child of its spot, so this has to hold before Child(0) is
  // used.
  ASSERT_EQ(spot->ChildCount(), 1u) << "the level created the police car";
  SceneObject& police = *spot->Child(0);
  auto* controller = police.GetComponent<vehicle::CarController>();
  ASSERT_NE(controller, nullptr);
  harness.Game().Wait(1.0);
  EXPECT_FALSE(controller->HasControl()) << "parked until the chase";
  // A copy taken after the second of waiting, so whatever the car moved while settling does not
  // count towards the distance it must drive later.
  const glm::vec3 parked = police.Position();

  PutCarAt("Levels/PoliceChase/ChaseZone", 90.0f);
  // Only the two frames inside PutCarAt have passed, so the zone has to hand over control at once.
  EXPECT_TRUE(controller->HasControl());
  // A zone whose collider is no longer registered cannot be entered again.
  EXPECT_FALSE(harness.Engine()
                   .FindByPath("Levels/PoliceChase/ChaseZone")
                   ->GetComponent<engine::Collider>()
                   ->IsRegistered())
      << "the chase starts once";
  EXPECT_FALSE(harness.IsShown("Canvas/Cutseen")) << "the cut-scene belongs to level 1";
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 1.0);

  // Two distances are needed: the one from the parking spot shows that the police car moved, and
  // this one, which must shrink while the player's car is given no throttle, shows that it moved
  // the right way.
  const float before = glm::length(police.Position() - PlayerCar().Position());
  harness.Game().Wait(3.0);
  EXPECT_GT(glm::length(police.Position() - parked), 10.0f) << "the police car drives off";
  EXPECT_LT(glm::length(police.Position() - PlayerCar().Position()), before) << "after the player";
  const auto* siren = police.GetComponent<Lights>();
  ASSERT_NE(siren, nullptr);
  ASSERT_EQ(siren->redLights.size(), 1u);
  ASSERT_EQ(siren->blueLights.size(), 1u);
  // A flashing lamp may be dark in any one frame, so the highest intensity of both lamps over 60
  // frames is kept and not a single reading.
  float brightest = 0.0f;
  for (int frame = 0; frame < kFramesPerSecond; ++frame) {
    harness.Game().Frame();
    brightest =
        std::max({brightest, siren->redLights[0]->intensity, siren->blueLights[0]->intensity});
  }
  EXPECT_GT(brightest, 1.0f) << "the siren flashes";
}

TEST_F(ShippedLevelsTest, TheChaseOnEndlessLevelOneHoldsTheGameForItsCutScene) {
  harness.OpenLevel("Endless", 1);
  PutCarAt("Levels/PoliceChase/ChaseZone", 90.0f);
  EXPECT_TRUE(harness.IsShown("Canvas/Cutseen"));
  // The cut-scene holds the game by its time scale; the Continue click further down must bring it
  // back to 1.
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 0.0);
  // The two answers differ only when exactly one variant is shown, so both at once and neither
  // both fail, while the choice between them stays open.
  EXPECT_NE(harness.IsShown("Canvas/Cutseen/VariantA"), harness.IsShown("Canvas/Cutseen/VariantB"))
      << "one of the two variants";
  // The button is still hidden after 1.5 s and shown after 2.5 s, all with the time scale at 0, so
  // its delay cannot run on scaled game time.
  harness.Game().Wait(1.5);
  EXPECT_FALSE(harness.IsShown("Canvas/Cutseen/Continue")) << "while the cut-scene plays";
  harness.Game().Wait(1.0);
  ASSERT_TRUE(harness.IsShown("Canvas/Cutseen/Continue"));
  // The level clock counts down. It still reads 01:04 after 2.5 s of cut-scene and 01:03 after one
  // second of play, so only the time after Continue was taken off.
  EXPECT_EQ(harness.TextAt("Canvas/HUD/Timer/Timer_txt"), "01:04") << "the clock stood still";

  Click("Canvas/Cutseen/Continue");
  EXPECT_FALSE(harness.IsShown("Canvas/Cutseen"));
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 1.0);
  harness.Game().Wait(1.0);
  EXPECT_EQ(harness.TextAt("Canvas/HUD/Timer/Timer_txt"), "01:03");
}

// Lets the autopilot reach the chase by driving and then get past the cut-scene without a click
// from the test; otherwise the run would stay held.
TEST_F(ShippedLevelsTest, TheAutopilotPressesTheCutScenesContinueOnceItShows) {
  harness.OpenLevel("Endless", 1);
  ASSERT_TRUE(Autopilot::Set(true));
  for (int frame = 0; frame < 30 * kFramesPerSecond && !harness.IsShown("Canvas/Cutseen");
       ++frame) {
    harness.Game().Frame();
  }
  ASSERT_TRUE(harness.IsShown("Canvas/Cutseen")) << "the autopilot drove into the chase";
  // Real time is used because game time stands still at a time scale of 0 and would show no wait
  // at all.
  const double shown = harness.Engine().Time().RealNow().value;
  // Declared outside the loop because the count is the upper bound checked afterwards.
  int frames = 0;
  for (; frames < 10 * kFramesPerSecond && harness.IsShown("Canvas/Cutseen"); ++frames) {
    EXPECT_EQ(harness.Engine().Time().TimeScale(), 0.0);
    harness.Game().Frame();
  }
  EXPECT_FALSE(harness.IsShown("Canvas/Cutseen"));
  // This bound and the next enclose the press: at least 2 s of real time, yet fewer than 180
  // frames. A press that came too early fails the first, and one left waiting fails the second.
  EXPECT_GE(harness.Engine().Time().RealNow().value - shown, 2.0) << "not before its Continue";
  EXPECT_LT(frames, 3 * kFramesPerSecond) << "pressed once it showed";
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 1.0);
  EXPECT_TRUE(harness.LevelController().IsPlaying());
}

// Runs through the task's stages in order, since the bakery is only visited once the parcel is
// picked up and the road is closed.
TEST_F(ShippedLevelsTest, TheSpecialDeliveryClosesTheRoadThenCountsItsNamedTask) {
  harness.OpenLevel("Default", 4);
  PutCarAt("Levels/SpecialDelivery/PostOffice", 90.0f);
  EXPECT_FALSE(harness.IsShown("Levels/SpecialDelivery/ParcelStack")) << "picked up";
  EXPECT_TRUE(harness.IsShown("Levels/SpecialDelivery/RoadCrew"));
  EXPECT_EQ(harness.TextAt("Canvas/HUD/InstructionText"),
            "Road works on Central Avenue! Go round by Avenue D to the bakery");
  EXPECT_EQ(RootsNamed("TrafficCone"), 0) << "the crew waits before closing the road";
  // The stages are told apart by when they appear: no cones at once, five cones and a barrier
  // after 1.5 s, and the sign only after 2.5 s.
  harness.Game().Wait(1.5);
  EXPECT_EQ(RootsNamed("TrafficCone"), 5);
  EXPECT_EQ(RootsNamed("RoadBarrier"), 1);
  EXPECT_FALSE(harness.IsShown("Levels/SpecialDelivery/DetourSign"));
  harness.Game().Wait(1.0);
  EXPECT_TRUE(harness.IsShown("Levels/SpecialDelivery/DetourSign"));

  PutCarAt("Levels/SpecialDelivery/Bakery", 270.0f);
  EXPECT_TRUE(harness.IsShown("Levels/SpecialDelivery/ParcelAtBakery"));
  const auto& done =
      harness.Engine().FindByPath("TaskManager")->GetComponent<TaskManager>()->completedTasks;
  // The whole list is compared, so the pick-up at the post office must not have been recorded as a
  // named task, nor the delivery twice.
  EXPECT_EQ(done, std::vector<std::string>{"DeliverParcel"});
  EXPECT_FALSE(harness.LevelController().IsPlaying());
  // Play stops on a loss too, so the status is what tells them apart: it reads "Loose" after a
  // loss and is empty here.
  EXPECT_FALSE(GameManager::Instance().GameStatus().has_value()) << "won";
}

TEST_F(ShippedLevelsTest, TheFirstDriveSwitchesItsArrowsOffAndItsCoinsSpinTillCollected) {
  harness.OpenLevel("Default", 1);
  SceneObject& level = *harness.Engine().FindByPath("Levels/FirstDrive");
  SceneObject& coin = *level.FindChild("Coin0");
  // A copy of the rotation, compared exactly: even a slight turn during the first second would
  // fail.
  const glm::quat resting = coin.Rotation();
  harness.Game().Wait(1.0);
  EXPECT_EQ(coin.Rotation(), resting) << "settling for two seconds";
  // Together with the wait before it this makes 2.5 s, just past the two seconds of settling.
  harness.Game().Wait(1.5);
  EXPECT_NE(coin.Rotation(), resting) << "then spinning";

  engine::ScopedLogCapture log;
  ASSERT_TRUE(Autopilot::Set(true));
  for (int frame = 0; frame < 60 * kFramesPerSecond && harness.LevelController().IsPlaying();
       ++frame) {
    harness.Game().Frame();
  }
  ASSERT_FALSE(harness.LevelController().IsPlaying());
  std::vector<SceneObject*> arrows;
  int coinsLeft = 0;
  for (std::size_t i = 0; i < level.ChildCount(); ++i) {
    SceneObject* child = level.Child(i);
    // Arrows are known by their component and coins by the start of their name, so a new coin in
    // the level has to be named "Coin" and something to be counted.
    if (child->GetComponent<OFFArrow>() != nullptr) {
      arrows.push_back(child);
      EXPECT_TRUE(child->GetComponent<OFFArrow>()->running) << child->Name() << " was seen";
    }
    // A coin still active after the drive is one the car missed, because collected coins are
    // switched off or gone from the level.
    if (child->Name().starts_with("Coin") && child->ActiveSelf()) {
      ++coinsLeft;
    }
  }
  // Makes sure that arrows were found at all, as the checks made for each arrow would pass on an
  // empty list.
  EXPECT_EQ(arrows.size(), 3u);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Object detected in front: Arrow0"));
  EXPECT_EQ(coinsLeft, 0) << "every coin lies on the way";
  // The pointers gathered above are used again after this wait, so an arrow has to be switched off
  // and not removed from the scene.
  harness.Game().Wait(6.0);
  for (const SceneObject* arrow : arrows) {
    EXPECT_FALSE(arrow->ActiveSelf()) << arrow->Name() << " is off 6 s after it was seen";
  }
}

}  // namespace
