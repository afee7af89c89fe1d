// The game in its window, launched as a player would: the shipped play-through scripts go from
// the splash screen past the briefing to a won level 1 with the autopilot, doubling its coins
// with a rewarded video, and through the menus and a level by real keys alone (Escape, Tab,
// Enter), through the main menu's offer wall to a nitro lit by Shift (the offer's video and the
// flame behind a boosted car), into the store to buy nitro and watch for free coins (the store
// over the menu, the advertisement over the store); a new player's first level, race and timed
// level with the real mouse and keys go through the advertisements, the briefing, the pause menu,
// the dialogs and the result panels. The screenshots they take on the way must show what a player
// would see: no blank frame, every stop different from the others, the level under a sky with the
// road and ground below, a dialog dimming what is behind it and gone again after Escape, nothing
// moving while the game stands still. The settings panel, by the real mouse and keys, rebinds the
// throttle and the car drives on its new key alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "tests/fixtures/ScriptWindowFixture.h"

namespace {

// Daylight sky: blue ahead of red and green, and bright.
bool IsSky(const unsigned char* p) {
  return p[2] >= 120 && p[2] > p[0] + 15 && p[2] >= p[1];
}

// A nitro flame: bright orange to yellow.
bool IsFlame(const unsigned char* p) {
  return p[0] >= 200 && p[1] >= 90 && p[1] <= 215 && p[2] <= 100;
}

// Road and ground: greys, greens and browns, none of them led by blue.
bool IsRoadOrGround(const unsigned char* p) {
  return p[2] <= std::max(p[0], p[1]) + 16;
}

// The HUD's dark blue panels.
bool IsHudPanel(const unsigned char* p) {
  return p[2] > p[0] && p[2] < 110 && p[0] < 60;
}

// The line of a dump for the object at the path, shown; empty when it is not shown.
std::string ShownLine(const std::string& dump, const std::string& path) {
  const std::string start = path + "  shown";
  for (std::size_t at = dump.find(start); at != std::string::npos; at = dump.find(start, at + 1)) {
    if (at == 0 || dump[at - 1] == '\n') {
      return dump.substr(at, dump.find('\n', at) - at);
    }
  }
  return {};
}

class WindowPlayThroughTest : public ScriptWindowFixture {};

TEST_F(WindowPlayThroughTest, TheScriptWinsLevelOneAndTheScreenshotsShowEachStop) {
  PastTheTutorials();
  const GameBinaryRun run = RunScript("PlayToWonLevel.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Canvas/LevelComplete  shown"), std::string::npos) << "the level was won";
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

  std::map<std::string, ScreenshotPicture> pictures;
  for (const char* name :
       {"main-menu", "level-selection", "briefing", "level", "level-complete", "coins-doubled"}) {
    SCOPED_TRACE(name);
    ScreenshotPicture picture = Shot(name);
    ASSERT_EQ(picture.width, 1280);
    for (const auto& [otherName, other] : pictures) {
      EXPECT_GT(MeanDifference(picture, other), 3.0) << "differs from " << otherName;
    }
    pictures.emplace(name, std::move(picture));
  }
  const ScreenshotPicture& level = pictures.at("level");
  // Buildings take more of the band where the autopilot has got to on a busy machine's slower
  // frames; the sky still holds most of it.
  EXPECT_GT(ShareIn(level, 0.05f, 0.12f, 0.95f, 0.22f, IsSky), 0.45) << "sky at the top";
  EXPECT_GT(ShareIn(level, 0.35f, 0.85f, 0.65f, 0.97f, IsRoadOrGround), 0.6)
      << "road or ground low in the middle";
}

// The ring of a tutorial step: the warm yellow of its band.
bool IsRing(const unsigned char* p) {
  return p[0] >= 200 && p[1] >= 150 && p[2] <= 120;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST_F(WindowPlayThroughTest, ANewPlayerIsGuidedThroughTheMenusTheGarageAndTheLessonOnlyOnce) {
  const GameBinaryRun first = RunScript("TutorialsFirstVisit.script");
  if (NoWindow(first)) {
    GTEST_SKIP() << first.err;
  }
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.err.find("[error]"), std::string::npos) << first.err;
  EXPECT_EQ(Occurrences(first.err, "[info] You Have Completed All Tutorials"), 3u)
      << "the menu's, the garage's and the level selection's";

  std::map<std::string, ScreenshotPicture> steps;
  for (const char* name :
       {"tutorial-garage", "tutorial-store", "tutorial-daily-reward", "tutorial-help",
        "tutorial-play", "tutorial-garage-next", "tutorial-garage-locked",
        "tutorial-garage-own-car", "tutorial-garage-paint", "tutorial-garage-colours",
        "tutorial-garage-close-paint", "tutorial-locked-level", "tutorial-watch-ad",
        "tutorial-first-level"}) {
    SCOPED_TRACE(name);
    ScreenshotPicture picture = Shot(name);
    ASSERT_EQ(picture.width, 1280);
    for (const auto& [otherName, other] : steps) {
      EXPECT_GT(MeanDifference(picture, other), 1.0) << "the ring moved on from " << otherName;
    }
    steps.emplace(name, std::move(picture));
  }
  // Play's ring, left of the button at the screen's middle, and the garage dimmed below it.
  const ScreenshotPicture& play = steps.at("tutorial-play");
  EXPECT_GT(ShareIn(play, 0.356f, 0.52f, 0.37f, 0.56f, IsRing), 0.2) << "a ring round Play";
  const ScreenshotPicture& garage = steps.at("tutorial-garage");
  EXPECT_GT(ShareIn(garage, 0.37f, 0.66f, 0.385f, 0.7f, IsRing), 0.2) << "a ring round Garage";
  EXPECT_LT(ShareIn(garage, 0.356f, 0.52f, 0.37f, 0.56f, IsRing), 0.1) << "not round Play then";
  // Each garage step's ring, on a strip beside its control as wide as the ring breathes, and on
  // no other step's control then.
  struct Band {
    const char* shot;
    float x0, y0, x1, y1;
  };
  const Band bands[] = {
      {"tutorial-garage-next", 0.5781f, 0.4583f, 0.5906f, 0.5417f},          // left of NextBtn
      {"tutorial-garage-locked", 0.7031f, 0.6361f, 0.9375f, 0.6583f},        // above BuyButton
      {"tutorial-garage-own-car", 0.0813f, 0.4583f, 0.0938f, 0.5417f},       // right of PrevBtn
      {"tutorial-garage-paint", 0.0547f, 0.8444f, 0.1484f, 0.8667f},         // above PaintButton
      {"tutorial-garage-colours", 0.7031f, 0.1861f, 0.9219f, 0.2083f},       // above the colours
      {"tutorial-garage-close-paint", 0.9781f, 0.8417f, 0.9906f, 0.8972f}};  // right of Cancel
  for (const Band& shot : bands) {
    SCOPED_TRACE(shot.shot);
    for (const Band& band : bands) {
      const double ring = ShareIn(steps.at(shot.shot), band.x0, band.y0, band.x1, band.y1, IsRing);
      if (&band == &shot) {
        EXPECT_GT(ring, 0.2) << "a ring round its control";
      } else {
        EXPECT_LT(ring, 0.1) << "none round " << band.shot << "'s";
      }
    }
  }
  for (const char* name : {"lesson-accelerate", "lesson-steer", "lesson-reverse",
                           "lesson-handbrake", "lesson-nitro", "lesson-gate", "lesson-done"}) {
    Shot(name);
  }

  const GameBinaryRun second = RunScript("TutorialsSecondStart.script");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.err.find("[error]"), std::string::npos) << second.err;
  EXPECT_EQ(second.err.find("You Have Completed All Tutorials"), std::string::npos);
  for (const char* hidden :
       {"Canvas/MainMenuTutorial  hidden", "Canvas/GarageTutorial  hidden",
        "Canvas/LevelSelectionTutorial  hidden", "DrivingLesson/Messages/MsgPanel  hidden"}) {
    EXPECT_NE(second.out.find(hidden), std::string::npos) << hidden;
  }
  const ScreenshotPicture menu = Shot("second-menu");
  EXPECT_GT(MeanDifference(play, menu), 8.0) << "the tutorial dimmed the menu";
  EXPECT_LT(ShareIn(menu, 0.356f, 0.52f, 0.37f, 0.56f, IsRing), 0.1) << "no ring";
  const Band& next = bands[0];
  EXPECT_LT(ShareIn(Shot("second-garage"), next.x0, next.y0, next.x1, next.y1, IsRing), 0.1)
      << "no ring round NextBtn on the second visit";
  Shot("second-level-selection");
  Shot("second-level");
}

TEST_F(WindowPlayThroughTest, EscapeClosesTheDialogOnTopPausesAndResumesAndTheKeysWorkTheMenus) {
  PastTheTutorials();
  const GameBinaryRun run = RunScript("BackKeyAndKeyboard.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

  const ScreenshotPicture menu = Shot("keys-menu");
  ASSERT_EQ(menu.width, 1280);
  for (const char* name : {"keys-help", "keys-quit"}) {
    SCOPED_TRACE(name);
    const ScreenshotPicture dialog = Shot(name);
    EXPECT_GT(MeanDifference(dialog, menu), 8.0) << "a dialog dims the menu";
  }
  for (const char* name : {"keys-help-closed", "keys-quit-closed"}) {
    SCOPED_TRACE(name);
    EXPECT_LT(MeanDifference(Shot(name), menu), 3.0)
        << "Escape closed the dialog and nothing came in its place";
  }

  const ScreenshotPicture briefing = Shot("keys-briefing");
  const ScreenshotPicture level = Shot("keys-level");
  const ScreenshotPicture paused = Shot("keys-paused");
  const ScreenshotPicture resumed = Shot("keys-resumed");
  EXPECT_GT(MeanDifference(level, briefing), 3.0) << "Escape dismissed the briefing";
  // The sky above the street at the start of level 1, left of the buildings and the HUD.
  const auto sky = [](const ScreenshotPicture& picture) {
    return ShareIn(picture, 0.05f, 0.02f, 0.55f, 0.10f, IsSky);
  };
  EXPECT_GT(sky(level), 0.6) << "the level, driven";
  EXPECT_LT(sky(paused), 0.1) << "the pause menu over it";
  EXPECT_GT(sky(resumed), 0.6) << "resumed by Escape";
}

TEST_F(WindowPlayThroughTest, TheOfferWallPaysForAWatchedVideoAndShiftLightsTheNitro) {
  PastTheTutorials();
  const GameBinaryRun run = RunScript("OfferWallAndNitro.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Closed rewarded from: House -> Completed True"), std::string::npos);

  const ScreenshotPicture menu = Shot("offer-menu");
  const ScreenshotPicture wall = Shot("offer-wall");
  const ScreenshotPicture video = Shot("offer-video");
  const ScreenshotPicture paid = Shot("offer-paid");
  ASSERT_EQ(menu.width, 1280);
  EXPECT_GT(MeanDifference(wall, menu), 8.0) << "the offer dims the menu";
  EXPECT_GT(MeanDifference(video, wall), 8.0) << "the video covers the offer";
  // Below the banner, which the paid video took away.
  EXPECT_LT(MeanDifference(paid, menu, 0.1f), 3.0)
      << "paid, the offer is gone and the menu is back";
  EXPECT_GT(MeanDifference(paid, menu), MeanDifference(paid, menu, 0.1f)) << "and the banner";

  // Behind the car, low in the middle of the chase camera's view.
  const auto flame = [](const ScreenshotPicture& picture) {
    return ShareIn(picture, 0.42f, 0.58f, 0.58f, 0.70f, IsFlame);
  };
  const ScreenshotPicture boost = Shot("nitro-boost");
  const ScreenshotPicture after = Shot("nitro-after");
  EXPECT_GT(flame(boost), 0.1) << "a flame behind the car during the boost";
  EXPECT_LT(flame(after), 0.01) << "and none once it is over";
}

TEST_F(WindowPlayThroughTest, ANewPlayersFirstLevelWithTheMouseAndKeys) {
  PastTheTutorials();
  const GameBinaryRun run = RunScript("NewPlayerFirstLevel.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Closed rewarded from: House -> Completed False"), std::string::npos)
      << "Escape closed the first video early";

  const ScreenshotPicture menu = Shot("first-menu");
  ASSERT_EQ(menu.width, 1280);
  for (const char* name : {"first-help", "first-quit"}) {
    SCOPED_TRACE(name);
    EXPECT_GT(MeanDifference(Shot(name), menu), 8.0) << "a dialog dims the menu";
  }
  for (const char* name : {"first-help-closed", "first-quit-closed"}) {
    SCOPED_TRACE(name);
    EXPECT_LT(MeanDifference(Shot(name), menu), 3.0) << "Escape closed the dialog alone";
  }

  const ScreenshotPicture ad = Shot("first-ad");
  const ScreenshotPicture briefing = Shot("first-briefing");
  EXPECT_GT(MeanDifference(ad, briefing), 8.0) << "the advertisement covered the screen";
  EXPECT_LT(MeanDifference(Shot("first-briefing-throttle"), briefing), 1.5)
      << "nothing moves behind the briefing";
  // The sky above the street at the start of level 1, left of the buildings and the HUD.
  const auto sky = [](const ScreenshotPicture& picture) {
    return ShareIn(picture, 0.05f, 0.02f, 0.55f, 0.10f, IsSky);
  };
  const ScreenshotPicture driving = Shot("first-driving");
  EXPECT_GT(sky(driving), 0.6) << "Escape dismissed the briefing and the level is played";
  EXPECT_GT(MeanDifference(driving, briefing), 3.0);
  const ScreenshotPicture paused = Shot("first-paused");
  EXPECT_LT(sky(paused), 0.1) << "the pause menu over the level";
  EXPECT_GT(MeanDifference(Shot("first-leave"), paused), 3.0) << "the question dims the menu";
  EXPECT_LT(MeanDifference(Shot("first-leave-closed"), paused), 1.5)
      << "Escape closed the question, not the pause menu";
  EXPECT_GT(sky(Shot("first-resumed")), 0.6) << "resumed by Escape";

  const ScreenshotPicture won = Shot("first-won");
  for (const char* name : {"first-no-video", "first-video", "first-doubled-message"}) {
    SCOPED_TRACE(name);
    EXPECT_GT(MeanDifference(Shot(name), won), 1.0);
  }
  EXPECT_GT(MeanDifference(Shot("first-doubled-message"), Shot("first-doubled")), 8.0)
      << "the message dims the panel until Escape closes it";
  EXPECT_NE(ShownLine(run.out, "Canvas/LevelComplete/NextLevel"), "")
      << "the click behind the video did not leave the level";
  EXPECT_EQ(ShownLine(run.out, "Canvas/MessagePopup"), "");
}

TEST_F(WindowPlayThroughTest, ANewPlayerUnlocksTheRaceAndWinsIt) {
  PastTheTutorials();
  const GameBinaryRun run = RunScript("RaceWin.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

  const ScreenshotPicture levels = Shot("race-levels");
  const ScreenshotPicture briefing = Shot("race-briefing");
  const ScreenshotPicture hud = Shot("race-hud");
  const ScreenshotPicture won = Shot("race-won");
  ASSERT_EQ(hud.width, 1280);
  EXPECT_GT(MeanDifference(briefing, levels), 8.0);
  EXPECT_GT(MeanDifference(won, hud), 8.0);
  // The race standing's panel under the pointer at the top left, which the briefing lacks.
  const auto standing = [](const ScreenshotPicture& picture) {
    return ShareIn(picture, 0.02f, 0.17f, 0.17f, 0.28f, IsHudPanel);
  };
  EXPECT_GT(standing(hud), 0.5) << "the place and lap while racing";
  EXPECT_LT(standing(briefing), 0.5);

  const std::string place = ShownLine(run.out, "Canvas/LevelComplete/Place/Value");
  EXPECT_NE(place.find(" of 4\""), std::string::npos) << "the place among the four: " << place;
  const std::string coins = ShownLine(run.out, "Canvas/LevelComplete/Coins/Amount");
  ASSERT_NE(coins, "");
  EXPECT_EQ(coins.find("\"0\""), std::string::npos) << "the race paid coins: " << coins;
}

TEST_F(WindowPlayThroughTest, ANewPlayersTimedLevelRunsOutWhileTheClockRunsOnlyInPlay) {
  PastTheTutorials();
  const GameBinaryRun run = RunScript("TimedLevelRunsOut.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

  const ScreenshotPicture briefing = Shot("timed-briefing");
  ASSERT_EQ(briefing.width, 1280);
  EXPECT_GT(MeanDifference(Shot("timed-ad"), briefing), 8.0)
      << "the advertisement covered the level";
  const ScreenshotPicture driving = Shot("timed-driving");
  EXPECT_GT(MeanDifference(driving, briefing), 3.0);
  EXPECT_GT(ShareIn(driving, 0.20f, 0.02f, 0.40f, 0.10f, IsSky), 0.6) << "the level, driven";
  const ScreenshotPicture paused = Shot("timed-paused");
  EXPECT_LT(MeanDifference(Shot("timed-paused-later"), paused), 1.0)
      << "nothing moves, the clock neither, while paused";
  EXPECT_GT(MeanDifference(Shot("timed-failed"), paused), 3.0);
  EXPECT_NE(ShownLine(run.out, "Canvas/LevelFailed/Retry"), "");
}

TEST_F(WindowPlayThroughTest, TheStoreSellsNitroAndPaysTheFreeCoinsForAWatchedAdvertisement) {
  PastTheTutorials();
  const GameBinaryRun run = RunScript("StoreNitroAndFreeCoins.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Closed rewarded from: House -> Completed True"), std::string::npos);

  const ScreenshotPicture menu = Shot("store-menu");
  const ScreenshotPicture store = Shot("store-open");
  const ScreenshotPicture bought = Shot("store-bought");
  const ScreenshotPicture video = Shot("store-video");
  const ScreenshotPicture rewarded = Shot("store-rewarded");
  const ScreenshotPicture closed = Shot("store-closed");
  ASSERT_EQ(menu.width, 1280);
  EXPECT_GT(MeanDifference(store, menu), 8.0) << "the store covers the menu";
  EXPECT_GT(MeanDifference(bought, store), 8.0) << "its message dims the store";
  EXPECT_GT(MeanDifference(video, store), 8.0) << "the advertisement covers the store";
  EXPECT_GT(MeanDifference(rewarded, video), 8.0) << "and is gone once watched";
  EXPECT_GT(MeanDifference(closed, store), 8.0) << "the menu again";
}

TEST_F(WindowPlayThroughTest, TheSettingsPanelRebindsTheThrottleAndTheCarDrivesOnItsNewKey) {
  PastTheTutorials();
  const GameBinaryRun run = RunScript("SettingsRebinding.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("[warning]"), std::string::npos) << run.err;

  const ScreenshotPicture menu = Shot("settings-menu");
  const ScreenshotPicture panel = Shot("settings-panel");
  const ScreenshotPicture capture = Shot("settings-capture");
  const ScreenshotPicture conflict = Shot("settings-conflict");
  const ScreenshotPicture changed = Shot("settings-changed");
  ASSERT_EQ(menu.width, 1280);
  EXPECT_GT(MeanDifference(panel, menu), 8.0) << "the panel covers the menu";
  EXPECT_GT(MeanDifference(capture, panel), 0.2) << "the control waits, and the line says so";
  EXPECT_GT(MeanDifference(conflict, capture), 0.2) << "the conflict is told";
  EXPECT_GT(MeanDifference(changed, panel), 0.2) << "the new key and the music's slider";
  EXPECT_LT(MeanDifference(Shot("settings-closed"), menu), 3.0) << "Escape closed the panel";

  const ScreenshotPicture start = Shot("settings-level-start");
  const ScreenshotPicture onW = Shot("settings-level-w");
  const ScreenshotPicture onI = Shot("settings-level-driven");
  EXPECT_LT(MeanDifference(onW, start), 3.0) << "W, no longer the throttle's, drives nothing";
  EXPECT_GT(MeanDifference(onI, onW), 8.0) << "I drives the car up the street";

  const ScreenshotPicture paused = Shot("settings-paused");
  EXPECT_GT(MeanDifference(paused, onI), 8.0) << "P paused: the pause menu over the level";
  EXPECT_GT(MeanDifference(Shot("settings-over-pause"), paused), 8.0) << "the panel over it";
  EXPECT_LT(MeanDifference(Shot("settings-paused-again"), paused), 3.0)
      << "Escape closed the panel alone";
  EXPECT_GT(MeanDifference(Shot("settings-retried"), paused), 8.0)
      << "R from the pause menu: the level's briefing again";
}

}  // namespace
