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
#include <sys/wait.h>

#include <stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/SettingsStore.h"
#include "tests/fixtures/ShippedTutorials.h"
#include "tests/fixtures/TempDataDir.h"
#include "tests/fixtures/WindowFixture.h"

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  const unsigned char* At(int x, int y) const {
    return rgb.data() + 3 * (static_cast<std::size_t>(y) * width + x);
  }
};

Picture Load(const std::filesystem::path& file) {
  Picture picture;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
  if (data != nullptr) {
    picture.rgb.assign(data, data + 3 * static_cast<std::size_t>(picture.width) * picture.height);
    stbi_image_free(data);
  }
  return picture;
}

// Spread of brightness over the whole picture, 0 to 255: a blank frame has almost none.
double BrightnessSpread(const Picture& picture) {
  double sum = 0.0;
  double squares = 0.0;
  const std::size_t pixels = picture.rgb.size() / 3;
  for (std::size_t i = 0; i < pixels; ++i) {
    const unsigned char* p = picture.rgb.data() + 3 * i;
    const double brightness = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    sum += brightness;
    squares += brightness * brightness;
  }
  const double mean = sum / static_cast<double>(pixels);
  return std::sqrt(std::max(0.0, squares / static_cast<double>(pixels) - mean * mean));
}

// Mean difference per colour channel, 0 to 255, over the rows from a share of the height down.
double MeanDifference(const Picture& a, const Picture& b, float fromTop = 0.0f) {
  const std::size_t first = 3 * static_cast<std::size_t>(fromTop * a.height) * a.width;
  double total = 0.0;
  for (std::size_t i = first; i < a.rgb.size(); ++i) {
    total += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
  }
  return total / static_cast<double>(a.rgb.size() - first);
}

// Share of the pixels in a band (fractions of the width and height, from the top left) that
// the test accepts.
double ShareIn(const Picture& picture, float left, float top, float right, float bottom,
               const std::function<bool(const unsigned char*)>& accepts) {
  int accepted = 0;
  int total = 0;
  for (int y = static_cast<int>(top * picture.height); y < bottom * picture.height; ++y) {
    for (int x = static_cast<int>(left * picture.width); x < right * picture.width; ++x) {
      accepted += accepts(picture.At(x, y)) ? 1 : 0;
      ++total;
    }
  }
  return total > 0 ? static_cast<double>(accepted) / total : 0.0;
}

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

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct ScriptRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class WindowPlayThroughTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) {
      if (WindowFixture::DisplayRequired()) {
        FAIL() << "no display (DISPLAY is not set)";
      }
      GTEST_SKIP() << "no display (DISPLAY is not set)";
    }
    std::filesystem::create_directories(shots);
  }

  // Runs the shipped script of tests/window in a window, in the screenshots' folder.
  ScriptRun RunScript(const std::string& script) {
    const auto out = dir.Home() / "out.txt";
    const auto err = dir.Home() / "err.txt";
    const std::string command = "cd '" + shots.string() + "' && SDL_AUDIODRIVER=dummy '" +
                                MD_GAME_BINARY + "' --script '" + MD_FIXTURES_DIR + "/../window/" +
                                script + "' >'" + out.string() + "' 2>'" + err.string() +
                                "' </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
  }
  // The run starts as a player's who has been through every tutorial.
  void PastTheTutorials() {
    engine::SettingsStore settings;
    MarkTutorialsSeen(settings);
  }
  // No window could open, and none is required: the test is skipped.
  static bool NoWindow(const ScriptRun& run) {
    return run.exitCode == 1 && run.err.find("The game window cannot open") != std::string::npos &&
           !WindowFixture::DisplayRequired();
  }
  // The screenshot, checked to be a frame of the window's size that is not blank.
  Picture Shot(const std::string& name) {
    SCOPED_TRACE(name);
    Picture picture = Load(shots / (name + ".png"));
    EXPECT_EQ(picture.width, 1280) << "each stop was saved at the window's size";
    EXPECT_EQ(picture.height, 720);
    EXPECT_GT(BrightnessSpread(picture), 8.0) << "not blank";
    return picture;
  }

  TempDataDir dir;
  std::filesystem::path shots = dir.Home() / "shots";
};

TEST_F(WindowPlayThroughTest, TheScriptWinsLevelOneAndTheScreenshotsShowEachStop) {
  PastTheTutorials();
  const ScriptRun run = RunScript("PlayToWonLevel.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Canvas/LevelComplete  shown"), std::string::npos) << "the level was won";
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

  std::map<std::string, Picture> pictures;
  for (const char* name :
       {"main-menu", "level-selection", "briefing", "level", "level-complete", "coins-doubled"}) {
    SCOPED_TRACE(name);
    Picture picture = Shot(name);
    ASSERT_EQ(picture.width, 1280);
    for (const auto& [otherName, other] : pictures) {
      EXPECT_GT(MeanDifference(picture, other), 3.0) << "differs from " << otherName;
    }
    pictures.emplace(name, std::move(picture));
  }
  const Picture& level = pictures.at("level");
  EXPECT_GT(ShareIn(level, 0.05f, 0.12f, 0.95f, 0.22f, IsSky), 0.6) << "sky at the top";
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

TEST_F(WindowPlayThroughTest, ANewPlayerIsGuidedThroughTheMenusAndTheLessonByKeysAndOnlyOnce) {
  const ScriptRun first = RunScript("TutorialsFirstVisit.script");
  if (NoWindow(first)) {
    GTEST_SKIP() << first.err;
  }
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.err.find("[error]"), std::string::npos) << first.err;
  EXPECT_EQ(Occurrences(first.err, "[info] You Have Completed All Tutorials"), 2u)
      << "the menu's and the level selection's";

  std::map<std::string, Picture> steps;
  for (const char* name :
       {"tutorial-garage", "tutorial-store", "tutorial-daily-reward", "tutorial-help",
        "tutorial-play", "tutorial-locked-level", "tutorial-watch-ad", "tutorial-first-level"}) {
    SCOPED_TRACE(name);
    Picture picture = Shot(name);
    ASSERT_EQ(picture.width, 1280);
    for (const auto& [otherName, other] : steps) {
      EXPECT_GT(MeanDifference(picture, other), 1.0) << "the ring moved on from " << otherName;
    }
    steps.emplace(name, std::move(picture));
  }
  // Play's ring, left of the button at the screen's middle, and the garage dimmed below it.
  const Picture& play = steps.at("tutorial-play");
  EXPECT_GT(ShareIn(play, 0.356f, 0.52f, 0.37f, 0.56f, IsRing), 0.2) << "a ring round Play";
  const Picture& garage = steps.at("tutorial-garage");
  EXPECT_GT(ShareIn(garage, 0.37f, 0.66f, 0.385f, 0.7f, IsRing), 0.2) << "a ring round Garage";
  EXPECT_LT(ShareIn(garage, 0.356f, 0.52f, 0.37f, 0.56f, IsRing), 0.1) << "not round Play then";
  for (const char* name : {"lesson-accelerate", "lesson-steer", "lesson-reverse",
                           "lesson-handbrake", "lesson-nitro", "lesson-gate", "lesson-done"}) {
    Shot(name);
  }

  const ScriptRun second = RunScript("TutorialsSecondStart.script");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.err.find("[error]"), std::string::npos) << second.err;
  EXPECT_EQ(second.err.find("You Have Completed All Tutorials"), std::string::npos);
  for (const char* hidden :
       {"Canvas/MainMenuTutorial  hidden", "Canvas/LevelSelectionTutorial  hidden",
        "DrivingLesson/Messages/MsgPanel  hidden"}) {
    EXPECT_NE(second.out.find(hidden), std::string::npos) << hidden;
  }
  const Picture menu = Shot("second-menu");
  EXPECT_GT(MeanDifference(play, menu), 8.0) << "the tutorial dimmed the menu";
  EXPECT_LT(ShareIn(menu, 0.356f, 0.52f, 0.37f, 0.56f, IsRing), 0.1) << "no ring";
  Shot("second-level-selection");
  Shot("second-level");
}

TEST_F(WindowPlayThroughTest, EscapeClosesTheDialogOnTopPausesAndResumesAndTheKeysWorkTheMenus) {
  PastTheTutorials();
  const ScriptRun run = RunScript("BackKeyAndKeyboard.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

  const Picture menu = Shot("keys-menu");
  ASSERT_EQ(menu.width, 1280);
  for (const char* name : {"keys-help", "keys-quit"}) {
    SCOPED_TRACE(name);
    const Picture dialog = Shot(name);
    EXPECT_GT(MeanDifference(dialog, menu), 8.0) << "a dialog dims the menu";
  }
  for (const char* name : {"keys-help-closed", "keys-quit-closed"}) {
    SCOPED_TRACE(name);
    EXPECT_LT(MeanDifference(Shot(name), menu), 3.0)
        << "Escape closed the dialog and nothing came in its place";
  }

  const Picture briefing = Shot("keys-briefing");
  const Picture level = Shot("keys-level");
  const Picture paused = Shot("keys-paused");
  const Picture resumed = Shot("keys-resumed");
  EXPECT_GT(MeanDifference(level, briefing), 3.0) << "Escape dismissed the briefing";
  // The sky above the street at the start of level 1, left of the buildings and the HUD.
  const auto sky = [](const Picture& picture) {
    return ShareIn(picture, 0.05f, 0.02f, 0.55f, 0.10f, IsSky);
  };
  EXPECT_GT(sky(level), 0.6) << "the level, driven";
  EXPECT_LT(sky(paused), 0.1) << "the pause menu over it";
  EXPECT_GT(sky(resumed), 0.6) << "resumed by Escape";
}

TEST_F(WindowPlayThroughTest, TheOfferWallPaysForAWatchedVideoAndShiftLightsTheNitro) {
  PastTheTutorials();
  const ScriptRun run = RunScript("OfferWallAndNitro.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Closed rewarded from: House -> Completed True"), std::string::npos);

  const Picture menu = Shot("offer-menu");
  const Picture wall = Shot("offer-wall");
  const Picture video = Shot("offer-video");
  const Picture paid = Shot("offer-paid");
  ASSERT_EQ(menu.width, 1280);
  EXPECT_GT(MeanDifference(wall, menu), 8.0) << "the offer dims the menu";
  EXPECT_GT(MeanDifference(video, wall), 8.0) << "the video covers the offer";
  // Below the banner, which the paid video took away.
  EXPECT_LT(MeanDifference(paid, menu, 0.1f), 3.0)
      << "paid, the offer is gone and the menu is back";
  EXPECT_GT(MeanDifference(paid, menu), MeanDifference(paid, menu, 0.1f)) << "and the banner";

  // Behind the car, low in the middle of the chase camera's view.
  const auto flame = [](const Picture& picture) {
    return ShareIn(picture, 0.42f, 0.58f, 0.58f, 0.70f, IsFlame);
  };
  const Picture boost = Shot("nitro-boost");
  const Picture after = Shot("nitro-after");
  EXPECT_GT(flame(boost), 0.1) << "a flame behind the car during the boost";
  EXPECT_LT(flame(after), 0.01) << "and none once it is over";
}

TEST_F(WindowPlayThroughTest, ANewPlayersFirstLevelWithTheMouseAndKeys) {
  PastTheTutorials();
  const ScriptRun run = RunScript("NewPlayerFirstLevel.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Closed rewarded from: House -> Completed False"), std::string::npos)
      << "Escape closed the first video early";

  const Picture menu = Shot("first-menu");
  ASSERT_EQ(menu.width, 1280);
  for (const char* name : {"first-help", "first-quit"}) {
    SCOPED_TRACE(name);
    EXPECT_GT(MeanDifference(Shot(name), menu), 8.0) << "a dialog dims the menu";
  }
  for (const char* name : {"first-help-closed", "first-quit-closed"}) {
    SCOPED_TRACE(name);
    EXPECT_LT(MeanDifference(Shot(name), menu), 3.0) << "Escape closed the dialog alone";
  }

  const Picture ad = Shot("first-ad");
  const Picture briefing = Shot("first-briefing");
  EXPECT_GT(MeanDifference(ad, briefing), 8.0) << "the advertisement covered the screen";
  EXPECT_LT(MeanDifference(Shot("first-briefing-throttle"), briefing), 1.5)
      << "nothing moves behind the briefing";
  // The sky above the street at the start of level 1, left of the buildings and the HUD.
  const auto sky = [](const Picture& picture) {
    return ShareIn(picture, 0.05f, 0.02f, 0.55f, 0.10f, IsSky);
  };
  const Picture driving = Shot("first-driving");
  EXPECT_GT(sky(driving), 0.6) << "Escape dismissed the briefing and the level is played";
  EXPECT_GT(MeanDifference(driving, briefing), 3.0);
  const Picture paused = Shot("first-paused");
  EXPECT_LT(sky(paused), 0.1) << "the pause menu over the level";
  EXPECT_GT(MeanDifference(Shot("first-leave"), paused), 3.0) << "the question dims the menu";
  EXPECT_LT(MeanDifference(Shot("first-leave-closed"), paused), 1.5)
      << "Escape closed the question, not the pause menu";
  EXPECT_GT(sky(Shot("first-resumed")), 0.6) << "resumed by Escape";

  const Picture won = Shot("first-won");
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
  const ScriptRun run = RunScript("RaceWin.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

  const Picture levels = Shot("race-levels");
  const Picture briefing = Shot("race-briefing");
  const Picture hud = Shot("race-hud");
  const Picture won = Shot("race-won");
  ASSERT_EQ(hud.width, 1280);
  EXPECT_GT(MeanDifference(briefing, levels), 8.0);
  EXPECT_GT(MeanDifference(won, hud), 8.0);
  // The race standing's panel under the pointer at the top left, which the briefing lacks.
  const auto standing = [](const Picture& picture) {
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
  const ScriptRun run = RunScript("TimedLevelRunsOut.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;

  const Picture briefing = Shot("timed-briefing");
  ASSERT_EQ(briefing.width, 1280);
  EXPECT_GT(MeanDifference(Shot("timed-ad"), briefing), 8.0)
      << "the advertisement covered the level";
  const Picture driving = Shot("timed-driving");
  EXPECT_GT(MeanDifference(driving, briefing), 3.0);
  EXPECT_GT(ShareIn(driving, 0.20f, 0.02f, 0.40f, 0.10f, IsSky), 0.6) << "the level, driven";
  const Picture paused = Shot("timed-paused");
  EXPECT_LT(MeanDifference(Shot("timed-paused-later"), paused), 1.0)
      << "nothing moves, the clock neither, while paused";
  EXPECT_GT(MeanDifference(Shot("timed-failed"), paused), 3.0);
  EXPECT_NE(ShownLine(run.out, "Canvas/LevelFailed/Retry"), "");
}

TEST_F(WindowPlayThroughTest, TheStoreSellsNitroAndPaysTheFreeCoinsForAWatchedAdvertisement) {
  PastTheTutorials();
  const ScriptRun run = RunScript("StoreNitroAndFreeCoins.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Closed rewarded from: House -> Completed True"), std::string::npos);

  const Picture menu = Shot("store-menu");
  const Picture store = Shot("store-open");
  const Picture bought = Shot("store-bought");
  const Picture video = Shot("store-video");
  const Picture rewarded = Shot("store-rewarded");
  const Picture closed = Shot("store-closed");
  ASSERT_EQ(menu.width, 1280);
  EXPECT_GT(MeanDifference(store, menu), 8.0) << "the store covers the menu";
  EXPECT_GT(MeanDifference(bought, store), 8.0) << "its message dims the store";
  EXPECT_GT(MeanDifference(video, store), 8.0) << "the advertisement covers the store";
  EXPECT_GT(MeanDifference(rewarded, video), 8.0) << "and is gone once watched";
  EXPECT_GT(MeanDifference(closed, store), 8.0) << "the menu again";
}

TEST_F(WindowPlayThroughTest, TheSettingsPanelRebindsTheThrottleAndTheCarDrivesOnItsNewKey) {
  PastTheTutorials();
  const ScriptRun run = RunScript("SettingsRebinding.script");
  if (NoWindow(run)) {
    GTEST_SKIP() << run.err;
  }
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("[warning]"), std::string::npos) << run.err;

  const Picture menu = Shot("settings-menu");
  const Picture panel = Shot("settings-panel");
  const Picture capture = Shot("settings-capture");
  const Picture conflict = Shot("settings-conflict");
  const Picture changed = Shot("settings-changed");
  ASSERT_EQ(menu.width, 1280);
  EXPECT_GT(MeanDifference(panel, menu), 8.0) << "the panel covers the menu";
  EXPECT_GT(MeanDifference(capture, panel), 0.2) << "the control waits, and the line says so";
  EXPECT_GT(MeanDifference(conflict, capture), 0.2) << "the conflict is told";
  EXPECT_GT(MeanDifference(changed, panel), 0.2) << "the new key and the music's slider";
  EXPECT_LT(MeanDifference(Shot("settings-closed"), menu), 3.0) << "Escape closed the panel";

  const Picture start = Shot("settings-level-start");
  const Picture onW = Shot("settings-level-w");
  const Picture onI = Shot("settings-level-driven");
  EXPECT_LT(MeanDifference(onW, start), 3.0) << "W, no longer the throttle's, drives nothing";
  EXPECT_GT(MeanDifference(onI, onW), 8.0) << "I drives the car up the street";

  const Picture paused = Shot("settings-paused");
  EXPECT_GT(MeanDifference(paused, onI), 8.0) << "P paused: the pause menu over the level";
  EXPECT_GT(MeanDifference(Shot("settings-over-pause"), paused), 8.0) << "the panel over it";
  EXPECT_LT(MeanDifference(Shot("settings-paused-again"), paused), 3.0)
      << "Escape closed the panel alone";
  EXPECT_GT(MeanDifference(Shot("settings-retried"), paused), 8.0)
      << "R from the pause menu: the level's briefing again";
}

}  // namespace
