// Personal bests in the game's window, as a player who won Default level 2 before plays it again:
// the shipped script takes the level selection with the level's best, the briefing with its
// stakes, the first split and the won panel; the screenshots must show each, the split in the
// green of a run ahead of the best, and the records file must hold the faster run afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "core/Dunrik_ModeManager.h"
#include "core/GameManager.h"
#include "core/LevelRecords.h"
#include "platform/engine/SettingsStore.h"
#include "tests/fixtures/ScriptWindowFixture.h"
#include "tests/fixtures/ShippedTutorials.h"

namespace {

// Clearly green: the split of a run ahead of the best.
bool IsSplitGreen(const unsigned char* p) {
  return p[1] > 150 && p[1] > p[0] + 60 && p[1] > p[2] + 60;
}

constexpr double kOldBest = 80.0;

class RecordsPlayThroughTest : public ScriptWindowFixture {
 protected:
  // A player past the tutorials with Default level 2 open, who won it in 1:20, a gate each 20 s.
  void SaveWonLevelTwo() {
    engine::SettingsStore settings;
    MarkTutorialsSeen(settings);
    HeadlessGame game(MD_ASSETS_DIR);
    GameManager::Instance().InitializeGame(game.Engine());
    Dunrik_ModeManager::Instance()->UpdateUnlockLevels("Default", 2);
    LevelRecords().Submit(LevelRecord{"Default", 2, kOldBest, {20.0, 40.0, 60.0, kOldBest}});
  }
};

TEST_F(RecordsPlayThroughTest, TheBestIsShownBeforeTheLevelTheSplitOnTheWayAndTheNewBestAtTheEnd) {
  SaveWonLevelTwo();
  const GameBinaryRun run = RunScript("RecordsAndSplits.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("Canvas/LevelComplete/Record/NewBest  shown"), std::string::npos)
      << run.out;

  std::vector<ScreenshotPicture> taken;
  for (const char* step :
       {"records-level-selection", "records-briefing", "records-split", "records-complete"}) {
    SCOPED_TRACE(step);
    ScreenshotPicture shot = LoadScreenshot(shots / (std::string(step) + ".png"));
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    if (!taken.empty()) {
      EXPECT_GT(MeanDifference(shot, taken.back()), 1.0) << "each stop shows another screen";
    }
    taken.push_back(std::move(shot));
  }
  // The split's box stands right of the clock at the top of the HUD.
  EXPECT_GT(ShareInPixels(taken[2], 760, 20, 900, 76, IsSplitGreen), 0.03)
      << "a split ahead of the best, in green";
  EXPECT_LT(ShareInPixels(taken[3], 760, 20, 900, 76, IsSplitGreen), 0.01);

  const LevelRecords records = LevelRecords::Load();
  const LevelRecord* record = records.Find("Default", 2);
  ASSERT_NE(record, nullptr);
  EXPECT_LT(record->bestSeconds, kOldBest);
  EXPECT_EQ(record->splitSeconds.size(), 4u);
}

}  // namespace
