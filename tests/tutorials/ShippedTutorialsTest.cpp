// The shipped tutorials as a new player meets them, headless: the main menu's (the garage, the
// store, the daily reward, the help, Play), the garage's (browse to a locked car, its buy control
// explained, back to the own car, paint, the colours, Cancel) and the level selection's steps
// point at their controls one after another and let only the control a step asks for take a
// press, each counted once done and not shown on the next start; the help replays them; every
// sequence is counted under a name the test fixtures know.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Dunrik_PlayerManager.h"
#include "core/GameManager.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Spotlight.h"
#include "tests/fixtures/GameHarness.h"
#include "tests/fixtures/ShippedTutorials.h"

namespace {

using engine::LogLevel;

constexpr const char* kCovered = "' is covered by a tutorial step pointing elsewhere";

class ShippedTutorialsTest : public ::testing::Test {
 protected:
  void Open(const char* scene) {
    harness.Game().Start(scene);
    harness.Game().Frame();
  }
  // The path of the control the shown step points at; empty without one.
  std::string Pointed() {
    const engine::Spotlight* spotlight = engine::Spotlight::Topmost(harness.Engine());
    const engine::SceneObject* target = spotlight != nullptr ? spotlight->Target() : nullptr;
    return target != nullptr ? target->Path() : "";
  }
  std::string Click(const std::string& path) { return harness.Game().Click(path); }
  std::string Covered(const std::string& path) { return "'" + path + kCovered; }
  int Count(const char* name) { return harness.Engine().Settings().GetInt(name); }

  GameHarness harness{GameHarness::Tutorials::New};
  engine::ScopedLogCapture log;
};

TEST_F(ShippedTutorialsTest, TheMainMenuPointsAtTheGarageStoreRewardAndHelpThenAtPlay) {
  // No video, so no offer wall comes over the tutorial.
  ads::AdsPackage::Instance().SetRewardedReady(false);
  Open("MainMenu");
  EXPECT_EQ(Pointed(), "Canvas/Garage");
  for (const char* control : {"Canvas/Play", "Canvas/Garage", "Canvas/Store", "Canvas/DailyReward",
                              "Canvas/Help", "Canvas/Exit"}) {
    EXPECT_EQ(Click(control), Covered(control)) << "a step that explains takes no press";
  }
  for (const char* next : {"Canvas/Store", "Canvas/DailyReward", "Canvas/Help", "Canvas/Play"}) {
    harness.Game().Wait(3.6);
    EXPECT_EQ(Pointed(), next);
  }
  EXPECT_EQ(Click("Canvas/Help"), Covered("Canvas/Help"));
  // The back key still asks to quit, over the tutorial, and the question can be answered.
  harness.PressBack();
  EXPECT_TRUE(harness.IsShown("Canvas/ExitDialogue"));
  EXPECT_EQ(Click("Canvas/ExitDialogue/No"), "");
  EXPECT_EQ(Count("MainMenuTutorial"), 0);
  EXPECT_EQ(Click("Canvas/Play"), "");
  EXPECT_EQ(Count("MainMenuTutorial"), 1) << "counted although Play leaves the menu at once";
  EXPECT_EQ(log.Count(LogLevel::Info, "You Have Completed All Tutorials"), 1);
  harness.Game().Frame();
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "ModeSelection");

  harness.Relaunch();
  Open("MainMenu");
  EXPECT_FALSE(harness.IsShown("Canvas/MainMenuTutorial")) << "not on the next start";
  EXPECT_EQ(Click("Canvas/Help"), "");
}

TEST_F(ShippedTutorialsTest, TheLevelSelectionPointsAtALockedLevelAndItsVideoThenAtLevelOne) {
  GameManager::Instance().CurrentMode = "Default";
  Open("LevelSelection");
  EXPECT_EQ(Pointed(), "Canvas/ListPanel/LevelsList/2") << "the first locked level";
  harness.Game().Wait(4.6);
  EXPECT_EQ(Pointed(), "Canvas/ListPanel/LevelsList/2/WatchAd");
  EXPECT_EQ(Click("Canvas/ListPanel/LevelsList/2/WatchAd"),
            Covered("Canvas/ListPanel/LevelsList/2/WatchAd"))
      << "explained, not pressed: no video starts";
  harness.Game().Wait(4.6);
  EXPECT_EQ(Pointed(), "Canvas/ListPanel/LevelsList/1");
  EXPECT_EQ(Click("Canvas/Back"), Covered("Canvas/Back"));
  EXPECT_EQ(Click("Canvas/ListPanel/LevelsList/1"), "");
  EXPECT_EQ(Count("LevelSelectionTutorial"), 1);
  EXPECT_EQ(Pointed(), "") << "the level loads with nothing over the screen";

  harness.Relaunch();
  Open("LevelSelection");
  EXPECT_FALSE(harness.IsShown("Canvas/LevelSelectionTutorial"));
}

TEST_F(ShippedTutorialsTest, TheGarageBrowsesToALockedCarThenPaintsTheOwnCarAndClosesThePaint) {
  Open("PlayerSelection");
  EXPECT_EQ(Pointed(), "Canvas/NextBtn");
  harness.PressBack();
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "MainMenu") << "the back key still leaves";
  Open("PlayerSelection");
  EXPECT_EQ(Pointed(), "Canvas/NextBtn") << "a run left unfinished starts over";
  for (const char* control : {"Canvas/Back", "Canvas/PaintButton", "Canvas/Drive"}) {
    EXPECT_EQ(Click(control), Covered(control));
  }
  ASSERT_EQ(Click("Canvas/NextBtn"), "");
  EXPECT_EQ(harness.TextAt("Canvas/CarName"), "Arrow");
  EXPECT_EQ(harness.TextAt("Canvas/PriceBadge/currencyRequired"), "2500");
  EXPECT_EQ(Pointed(), "Canvas/BuyButton") << "a new player's coins buy no car: explained";
  EXPECT_EQ(Click("Canvas/BuyButton"), Covered("Canvas/BuyButton"));
  EXPECT_FALSE(harness.IsShown("Canvas/ConfirmationPanel"));
  harness.Game().Wait(5.1);
  EXPECT_EQ(Pointed(), "Canvas/PrevBtn");
  ASSERT_EQ(Click("Canvas/PrevBtn"), "");
  EXPECT_EQ(harness.TextAt("Canvas/CarName"), "Zippy");
  EXPECT_EQ(Pointed(), "Canvas/PaintButton");
  ASSERT_EQ(Click("Canvas/PaintButton"), "");
  EXPECT_TRUE(harness.IsShown("Canvas/PaintWindow"));
  EXPECT_EQ(Pointed(), "Canvas/PaintWindow/MainColorPicker") << "the colours, to try";
  EXPECT_FALSE(engine::Spotlight::Covers(
      harness.Engine(), *harness.Engine().FindByPath("Canvas/PaintWindow/MainColorPicker")))
      << "the body colour takes the pointer";
  EXPECT_EQ(Click("Canvas/PaintWindow/CancelPaint"), Covered("Canvas/PaintWindow/CancelPaint"));
  harness.Game().Wait(5.1);
  EXPECT_EQ(Pointed(), "Canvas/PaintWindow/CancelPaint");
  EXPECT_EQ(Count("GarageTutorial"), 0);
  // The back key closes the panel as its Cancel does, which ends the step.
  harness.PressBack();
  EXPECT_FALSE(harness.IsShown("Canvas/PaintWindow"));
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "PlayerSelection");
  EXPECT_EQ(Count("GarageTutorial"), 1);
  EXPECT_EQ(log.Count(LogLevel::Info, "You Have Completed All Tutorials"), 1);
  EXPECT_EQ(Pointed(), "");
  EXPECT_EQ(Click("Canvas/WheelsButton"), "") << "the garage is the player's";

  harness.Relaunch();
  Open("PlayerSelection");
  EXPECT_FALSE(harness.IsShown("Canvas/GarageTutorial")) << "not on the next visit";
  EXPECT_EQ(Click("Canvas/PaintButton"), "");
}

TEST_F(ShippedTutorialsTest, AGarageOpenedOnTheLastCarPassesOverBrowsingOnAndStillEnds) {
  // A player who replays the tutorials after choosing the sports car.
  Dunrik_PlayerManager::Instance(harness.Engine()).UnlockPlayer(4);
  harness.Engine().Settings().SetInt("CurrentPlayer", 4);
  Open("PlayerSelection");
  ASSERT_EQ(harness.TextAt("Canvas/CarName"), "Blaze");
  EXPECT_TRUE(log.Contains(LogLevel::Warning,
                           "The tutorial step 'Canvas/GarageTutorial/NextCar' points at "
                           "'Canvas/NextBtn', which cannot be pressed; it ends at once"));
  harness.Game().Wait(5.1);
  EXPECT_EQ(Pointed(), "Canvas/PrevBtn");
  ASSERT_EQ(Click("Canvas/PrevBtn"), "");
  harness.Game().Wait(5.1);
  EXPECT_EQ(Count("GarageTutorial"), 1) << "no step waits on a control that cannot be pressed";
  EXPECT_EQ(Click("Canvas/Back"), "");
}

TEST_F(ShippedTutorialsTest, TheHelpExplainsEveryDeviceAndReplaysTheScreensTutorials) {
  MarkTutorialsSeen(harness.Engine().Settings());
  Open("MainMenu");
  ASSERT_EQ(Click("Canvas/Help"), "");
  for (const char* device : {"Keyboard", "Mouse", "Gamepad"}) {
    EXPECT_EQ(harness.TextAt(std::string("Canvas/HelpScreen/") + device + "/Title"), device);
  }
  EXPECT_NE(harness.TextAt("Canvas/HelpScreen/Gamepad/Controls").find("Right shoulder: handbrake"),
            std::string::npos);
  ASSERT_EQ(Click("Canvas/HelpScreen/Replay"), "");
  EXPECT_FALSE(harness.IsShown("Canvas/HelpScreen"));
  EXPECT_EQ(Count("MainMenuTutorial"), 0);
  EXPECT_EQ(Count("GarageTutorial"), 0);
  EXPECT_EQ(Count("LevelSelectionTutorial"), 0);
  EXPECT_EQ(Count("DrivingLesson"), 1) << "the lesson is the level's, not a screen's";
  EXPECT_EQ(Pointed(), "Canvas/Garage") << "the menu's own starts over at once";
  harness.Game().Wait(14.5);
  EXPECT_EQ(Pointed(), "Canvas/Play");
}

// Every "tutorialName" the shipped scenes and parts count under.
void CollectNames(const nlohmann::json& json, std::set<std::string>& names) {
  if (json.is_object()) {
    if (const auto name = json.find("tutorialName"); name != json.end()) {
      names.insert(name->get<std::string>());
    }
  }
  if (json.is_structured()) {
    for (const auto& member : json) {
      CollectNames(member, names);
    }
  }
}

TEST(ShippedTutorialNamesTest, EverySequenceIsCountedUnderANameTheFixturesKnow) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(MD_ASSETS_DIR)) {
    if (entry.path().extension() == ".json") {
      std::ifstream in(entry.path());
      CollectNames(nlohmann::json::parse(in, nullptr, false), names);
    }
  }
  const auto& known = ShippedTutorials();
  EXPECT_EQ(names, std::set<std::string>(known.begin(), known.end()));
}

}  // namespace
