// Personal bests in the shipped gameplay scene as a player meets them: a timed level's first win
// is its record, the next runs show each objective's split against it on the HUD ("+1.0 s"
// behind, "-1.0 s" ahead, in the split style's colours) and the completion panel shows the time,
// the best and whether it is a new one; only a faster run replaces the record. The clock of the
// splits is the game's, so a pause does not count; an untimed or a lost level records nothing.
#include "gameplay/LevelSplits.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "gameplay/Dunrik_GameController.h"
#include "gameplay/LevelHud.h"
#include "gameplay/SplitStyle.h"
#include "gameplay/TaskManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "tests/fixtures/GameHarness.h"

namespace {

constexpr const char* kSplit = "Canvas/HUD/Guide/Split";
constexpr const char* kSplitText = "Canvas/HUD/Guide/Split/Delta";
constexpr const char* kRecord = "Canvas/LevelComplete/Record";
constexpr const char* kRunTime = "Canvas/LevelComplete/Record/RunTime";
constexpr const char* kBestTime = "Canvas/LevelComplete/Record/BestTime";
constexpr const char* kNewBest = "Canvas/LevelComplete/Record/NewBest";
constexpr const char* kTimeLeft = "Canvas/LevelComplete/Time";
constexpr int kGates = 4;  // Default level 2: four gates against 1:30

class LevelSplitsTest : public ::testing::Test {
 protected:
  void MeetObjective() {
    game.Engine().FindByPath("TaskManager")->GetComponent<TaskManager>()->TaskComplete();
    game.Game().Frame();
  }

  engine::Color SplitColor() {
    return game.Engine().FindByPath(kSplitText)->GetComponent<engine::Text>()->color;
  }

  // Plays Default level 2 meeting each gate secondsPerGate after the one before (counting the
  // frame each meeting runs); returns the split shown at each gate.
  std::vector<std::string> PlayLevelTwo(double secondsPerGate) {
    game.Relaunch();
    game.OpenLevel("Default", 2);
    std::vector<std::string> shown;
    for (int gate = 0; gate < kGates; ++gate) {
      game.Game().Wait(secondsPerGate - 1.0 / 60.0);
      MeetObjective();
      EXPECT_TRUE(game.IsShown(kSplit)) << "gate " << gate + 1;
      shown.push_back(game.TextAt(kSplitText));
    }
    game.Game().Wait(2.5);  // the win's delay, then the completion panel
    EXPECT_TRUE(game.IsShown("Canvas/LevelComplete"));
    return shown;
  }

  GameHarness game;
};

TEST_F(LevelSplitsTest, TheFirstWinIsTheRecordAndLaterRunsSplitAgainstIt) {
  EXPECT_EQ(PlayLevelTwo(5.0), (std::vector<std::string>{"0:05.0", "0:10.0", "0:15.0", "0:20.0"}))
      << "with no best yet, a split tells the time of play";
  EXPECT_EQ(SplitColor(), SplitStyle::ColorOf(SplitStyle::Kind::NoBest));
  EXPECT_TRUE(game.IsShown(kRecord));
  EXPECT_EQ(game.TextAt(kRunTime), "0:20.0");
  EXPECT_EQ(game.TextAt(kBestTime), "0:20.0");
  EXPECT_TRUE(game.IsShown(kNewBest)) << "a first win is a personal best";
  EXPECT_TRUE(game.IsShown(kTimeLeft));
  EXPECT_EQ(game.TextAt("Canvas/LevelComplete/Time/Value"), "01:10")
      << "the time left on the clock at the win";
  const LevelRecords records = LevelRecords::Load();
  const LevelRecord* record = records.Find("Default", 2);
  ASSERT_NE(record, nullptr);
  EXPECT_NEAR(record->bestSeconds, 20.0, 0.02);
  ASSERT_EQ(record->splitSeconds.size(), 4u);
  EXPECT_NEAR(record->splitSeconds[1], 10.0, 0.02);

  EXPECT_EQ(PlayLevelTwo(6.0), (std::vector<std::string>{"+1.0 s", "+2.0 s", "+3.0 s", "+4.0 s"}));
  EXPECT_EQ(SplitColor(), SplitStyle::ColorOf(SplitStyle::Kind::Behind));
  EXPECT_EQ(game.TextAt(kRunTime), "0:24.0");
  EXPECT_EQ(game.TextAt(kBestTime), "0:20.0") << "a slower run keeps the best";
  EXPECT_FALSE(game.IsShown(kNewBest));
  EXPECT_NEAR(LevelRecords::Load().Find("Default", 2)->bestSeconds, 20.0, 0.02);

  EXPECT_EQ(PlayLevelTwo(4.0), (std::vector<std::string>{"-1.0 s", "-2.0 s", "-3.0 s", "-4.0 s"}));
  EXPECT_EQ(SplitColor(), SplitStyle::ColorOf(SplitStyle::Kind::Ahead));
  EXPECT_EQ(game.TextAt(kRunTime), "0:16.0");
  EXPECT_EQ(game.TextAt(kBestTime), "0:16.0");
  EXPECT_TRUE(game.IsShown(kNewBest));
  EXPECT_NEAR(LevelRecords::Load().Find("Default", 2)->bestSeconds, 16.0, 0.02);
}

TEST_F(LevelSplitsTest, ASplitStaysAFewSecondsAndThePauseMenuDoesNotCount) {
  game.OpenLevel("Default", 2);
  Dunrik_GameController& level = game.LevelController();
  game.Game().Wait(2.0);
  level.PauseGame();
  game.Game().Wait(30.0);  // the pause menu is up: the game clock stands still
  level.ResumeGame();
  game.Game().Wait(1.0);
  MeetObjective();
  EXPECT_EQ(game.TextAt(kSplitText), "0:03.0");
  game.Game().Wait(LevelHud::kSplitSeconds - 0.1);
  EXPECT_TRUE(game.IsShown(kSplit));
  game.Game().Wait(0.2);
  EXPECT_FALSE(game.IsShown(kSplit));
}

TEST_F(LevelSplitsTest, AnUntimedOrALostLevelRecordsNothing) {
  game.OpenLevel("Default", 1);  // untimed
  for (int i = 0; i < 4 && game.LevelController().IsPlaying(); ++i) {
    game.Game().Wait(1.0);
    MeetObjective();
    EXPECT_FALSE(game.IsShown(kSplit));
  }
  game.Game().Wait(2.5);
  ASSERT_TRUE(game.IsShown("Canvas/LevelComplete"));
  EXPECT_FALSE(game.IsShown(kRecord));
  EXPECT_FALSE(game.IsShown(kTimeLeft)) << "no time-left row without a clock";

  game.Relaunch();
  game.OpenLevel("Default", 2);
  MeetObjective();
  game.Game().Wait(95.0);  // the clock runs out
  EXPECT_TRUE(game.IsShown("Canvas/LevelFailed"));
  EXPECT_FALSE(std::filesystem::exists(LevelRecords::Path()));
}

}  // namespace
