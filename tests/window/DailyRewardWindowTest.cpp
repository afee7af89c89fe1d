// The daily reward in the game's window, launched as a player would: the shipped script claims
// the first day after moving the wall clock on 20 hours, and its screenshots must show what a
// player would see: the panel opaque over the menu, the ready day lit in gold and nothing lit
// before, the pop-up over the panel, and the menu back with the new balance and no badge.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/fixtures/ScriptWindowFixture.h"

namespace {

// The panel's window colour (0.11, 0.17, 0.33), as drawn.
bool IsPanel(const unsigned char* p) {
  return std::abs(p[0] - 28) <= 6 && std::abs(p[1] - 43) <= 6 && std::abs(p[2] - 84) <= 6;
}

// The lit day's gold frame.
bool IsGold(const unsigned char* p) {
  return p[0] >= 200 && p[1] >= 150 && p[2] <= 90;
}

// The badge's red, also dimmed behind a dialog.
bool IsRed(const unsigned char* p) {
  return p[0] >= 50 && p[0] > 2.5 * p[1] && p[0] > 2.5 * p[2];
}

class DailyRewardWindowTest : public ScriptWindowFixture {};

TEST_F(DailyRewardWindowTest, TheScriptClaimsTheFirstDayAndTheScreenshotsShowEachStop) {
  // As a player past the tutorials, which would cover the daily reward's button.
  PastTheTutorials();
  const GameBinaryRun run = RunScript("DailyRewardAfterTwentyHours.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("[info] Reward Coins Added Amount 200"), std::string::npos) << run.err;

  const ScreenshotPicture menu = Shot("daily-menu");
  const ScreenshotPicture waiting = Shot("daily-waiting");
  const ScreenshotPicture ready = Shot("daily-ready");
  const ScreenshotPicture claimed = Shot("daily-claimed");
  const ScreenshotPicture after = Shot("daily-after");
  ASSERT_EQ(menu.width, 1280);
  // Between the tiles and the buttons the panel covers the menu's Garage and DailyReward
  // buttons: a see-through panel would show them.
  EXPECT_LT(ShareInPixels(menu, 80, 470, 1200, 510, IsPanel), 0.5)
      << "the menu has other things there";
  EXPECT_GT(ShareInPixels(waiting, 80, 470, 1200, 510, IsPanel), 0.97) << "the panel is opaque";
  EXPECT_GT(ShareInPixels(ready, 80, 470, 1200, 510, IsPanel), 0.97);
  // The first day's tile, its frame above and below its face.
  const auto litFrame = [](const ScreenshotPicture& picture) {
    return ShareInPixels(picture, 104, 244, 234, 250, IsGold) +
           ShareInPixels(picture, 104, 446, 234, 452, IsGold);
  };
  EXPECT_LT(litFrame(waiting), 0.2) << "nothing lit in the first 20 hours";
  EXPECT_GT(litFrame(ready), 1.6) << "day 1 lit once ready";
  // The pop-up's window over the middle of the panel.
  EXPECT_GT(ShareInPixels(claimed, 300, 230, 980, 260, IsPanel), 0.9)
      << "the pop-up over the panel";
  EXPECT_LT(ShareInPixels(after, 40, 470, 1240, 510, IsPanel), 0.5) << "the panel is gone";
  EXPECT_EQ(ShareInPixels(menu, 1218, 300, 1258, 340, IsRed), 0.0) << "no badge before";
  EXPECT_GT(ShareInPixels(ready, 1218, 300, 1258, 340, IsRed), 0.2)
      << "the badge, under the dimming";
  EXPECT_EQ(ShareInPixels(after, 1218, 300, 1258, 340, IsRed), 0.0) << "no badge after the claim";
}

}  // namespace
