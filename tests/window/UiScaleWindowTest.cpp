// Every screen in the game's window at UI scales of 150% and 75%, the scale written into the
// settings before the start as a player's earlier choice: the shipped tour presses each control
// with the real mouse where it is drawn (a control off the screen could not be pressed), and
// each stop is drawn at its scale, the HUD's corner panels growing with it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/engine/SettingsStore.h"
#include "tests/fixtures/ScriptWindowFixture.h"
#include "tests/fixtures/ShippedTutorials.h"

namespace {

// The HUD's dark blue panels.
bool IsHudPanel(const unsigned char* p) {
  return p[2] > p[0] && p[2] < 110 && p[0] < 60;
}

class UiScaleWindowTest : public ScriptWindowFixture {};

TEST_F(UiScaleWindowTest, EveryScreenIsPlayedThroughAtTheLargestAndTheSmallestUiScale) {
  const char* stops[] = {
      "scale-menu",     "scale-help",          "scale-store",          "scale-daily-reward",
      "scale-garage",   "scale-garage-locked", "scale-mode-selection", "scale-level-selection",
      "scale-briefing", "scale-hud",           "scale-paused",         "scale-won"};
  std::map<int, std::map<std::string, ScreenshotPicture>> shown;
  for (const int percent : {150, 75}) {
    SCOPED_TRACE(percent);
    // A first start each time: the consent is asked again, as the tour expects.
    std::filesystem::remove_all(dir.GameDir());
    {
      engine::SettingsStore settings;
      MarkTutorialsSeen(settings);
      settings.SetInt("UiScale", percent);
    }
    const GameBinaryRun run = RunScript("UiScaleTour.script");
    if (NoWindow(run)) {
      GTEST_SKIP() << run.err;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[warning] Setting UiScale"), std::string::npos) << run.err;
    EXPECT_EQ(engine::SettingsStore().GetInt("UiScale"), percent) << "kept for the next start";
    for (const char* stop : stops) {
      shown[percent].emplace(stop, Shot(stop));
    }
  }
  for (const char* stop : stops) {
    SCOPED_TRACE(stop);
    EXPECT_GT(MeanDifference(shown[150][stop], shown[75][stop]), 2.0) << "drawn at its scale";
  }
  // The HUD's arrow panel at the top left reaches twice as far at 150% as at 75%.
  const auto arrowPanel = [](const ScreenshotPicture& hud) {
    return ShareIn(hud, 0.15f, 0.15f, 0.22f, 0.18f, IsHudPanel);
  };
  EXPECT_GT(arrowPanel(shown[150]["scale-hud"]), 0.8);
  EXPECT_LT(arrowPanel(shown[75]["scale-hud"]), 0.3);
}

}  // namespace
