// A new player's way from the splash screen through the menus into a level, pressing the
// buttons and letting the clock run as the window would.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/GameHarness.h"

namespace {

// Plays the real menus through the harness, driving clicks, keys and frames by hand and then
// reading the active scene's name, texts and log lines. A click only starts a change of scene, so
// the tests run frames until the new scene is active, then one more before they touch its objects.
// Both tests get their own harness, and scene names passed to Start let a test begin part way.
class ScreenFlowTest : public ::testing::Test {
 protected:
  // Click on the game answers with an empty string on success and the reason otherwise. The
  // assertion returns from this helper alone, so a failed click is recorded but the test body
  // carries on.
  void Click(std::string_view path) { ASSERT_EQ(harness.Game().Click(path), "") << path; }
  std::string Scene() { return harness.Engine().ActiveSceneName(); }
  // Frames until the scene is active; -1 when it did not come within the limit.
  int FramesUntil(std::string_view scene, int limit = 600) {
    // The frame runs before the check, so a scene already active gives 1 and success is always
    // above 0.
    for (int frames = 1; frames <= limit; ++frames) {
      harness.Game().Frame();
      if (Scene() == scene) {
        return frames;
      }
    }
    return -1;
  }

  GameHarness harness;
};

TEST_F(ScreenFlowTest, FromTheSplashThroughTheMenusIntoALevel) {
  engine::ScopedLogCapture log;
  harness.Game().Start();
  harness.Game().Frame();
  Click("Canvas/ConsentPanel/Accept");
  Click("Canvas/PrivacyPanel/Continue");
  ASSERT_GT(FramesUntil("MainMenu"), 0);
  harness.Game().Frame();
  EXPECT_EQ(harness.TextAt("Canvas/CoinBalance/Amount"), "1000");
  EXPECT_EQ(harness.TextAt("Canvas/GemBalance/Amount"), "20");

  Click("Canvas/Play");
  harness.Game().Frame();
  EXPECT_EQ(Scene(), "ModeSelection") << "Play loads at once";
  harness.Game().Frame();
  EXPECT_TRUE(harness.IsShown("Canvas/ListPanel/ModesList/Endless/lock status"))
      << "a new game has only the first mode open";

  Click("Canvas/ListPanel/ModesList/Default");
  EXPECT_EQ(GameManager::Instance().CurrentMode, "Default");
  EXPECT_TRUE(harness.IsShown("Canvas/LoadingScreen"));
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Init Ad:---- Loading Screen"), 1);
  const int toLevels = FramesUntil("LevelSelection");
  // Counted from the click: 180 frames of waiting, then at most 10 more, so 180 to 190 passes and
  // the -1 of a timeout fails.
  EXPECT_GE(toLevels, 3 * 60) << "the fixed wait comes first";
  EXPECT_LE(toLevels, 3 * 60 + 10) << "then a short background load";
  harness.Game().Frame();

  Click("Canvas/ListPanel/LevelsList/1");
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
  // The capture spans the whole test, so this count includes the first loading screen's line.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Init Ad:---- Loading Screen"), 2);
  EXPECT_GT(FramesUntil("GamePlay", 30 * 60), 3 * 60);
}

TEST_F(ScreenFlowTest, BackControlsAndTheBackKeyLeaveAtOnce) {
  harness.Game().Start("LevelSelection");
  harness.Game().Frame();
  Click("Canvas/Back");
  harness.Game().Frame();
  EXPECT_EQ(Scene(), "ModeSelection");
  harness.Game().Frame();
  harness.Engine().Input().SetKey(engine::Key::Back, true);
  harness.Game().Frame();
  // Let go before any further frame, so the press lasts exactly one.
  harness.Engine().Input().SetKey(engine::Key::Back, false);
  EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
