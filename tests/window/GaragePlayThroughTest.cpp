// The garage in the game's window, as a player with coins from won levels goes through it: the
// shipped script buys the coupe, paints it, fits wheels and a logo and drives it in level 1, and
// its screenshots must show each step: never a blank frame, every step different from the one
// before, the car blue once painted, and the level with the car the player bought.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "core/Dunrik_InventoryManager.h"
#include "core/GameManager.h"
#include "tests/fixtures/ScriptWindowFixture.h"

namespace {

// The coupe's factory yellow, in light and in the room's shade (red and green well ahead of
// blue), and the blue the script paints it.
bool IsYellowPaint(const unsigned char* p) {
  return p[0] > 80 && p[1] > 65 && 2 * p[2] < p[1];
}
bool IsBluePaint(const unsigned char* p) {
  return p[2] > 120 && p[2] > p[0] + 60 && p[2] > p[1] + 25;
}

class GaragePlayThroughTest : public ScriptWindowFixture {
 protected:
  // The save of a player who has won levels and been through every tutorial: coins to spend,
  // written by the game itself.
  void SaveCoins(int coins) {
    PastTheTutorials();
    HeadlessGame game(MD_ASSETS_DIR);
    GameManager::Instance().InitializeGame(game.Engine());
    Dunrik_InventoryManager::Instance()->AddCoin(coins -
                                                 Dunrik_InventoryManager::Instance()->Coins());
  }
};

TEST_F(GaragePlayThroughTest, TheScriptBuysPaintsAndFitsACarAndDrivesItInLevelOne) {
  SaveCoins(9000);
  const GameBinaryRun run = RunScript("GarageTour.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("PlayerCar1"), std::string::npos)
      << "the level is driven in the car bought";

  const char* steps[] = {"garage",       "garage-locked",  "garage-confirm", "garage-bought",
                         "garage-paint", "garage-painted", "garage-wheels",  "garage-logo",
                         "garage-done",  "garage-level"};
  std::vector<ScreenshotPicture> taken;
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    ScreenshotPicture shot = Shot(step);
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    if (!taken.empty()) {
      EXPECT_GT(MeanDifference(shot, taken.back()), 1.0) << "the step shows a change";
    }
    taken.push_back(std::move(shot));
  }
  // The car stands left of the right-hand column.
  const auto car = [](const ScreenshotPicture& shot, const PixelTest& paint) {
    return ShareIn(shot, 0.1f, 0.36f, 0.58f, 0.64f, paint);
  };
  EXPECT_GT(car(taken[1], IsYellowPaint), 0.02) << "the coupe in its factory yellow";
  EXPECT_LT(car(taken[1], IsBluePaint), 0.01);
  EXPECT_GT(car(taken[8], IsBluePaint), 0.1) << "painted blue, and so it stays";
  EXPECT_LT(car(taken[8], IsYellowPaint), 0.01);
  EXPECT_GT(ShareIn(taken[9], 0.46f, 0.5f, 0.54f, 0.6f, IsBluePaint), 0.3)
      << "the blue coupe ahead of the chase camera in level 1";
}

}  // namespace
