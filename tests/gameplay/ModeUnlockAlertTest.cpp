// A mode that becomes unlocked while a level is loaded shows that mode's alert in the level.
#include <gtest/gtest.h>

#include "core/Dunrik_ModeManager.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/GameHarness.h"

namespace {

TEST(ModeUnlockAlertTest, ANewlyUnlockedModeShowsItsAlertInTheLoadedLevel) {
  GameHarness harness;
  harness.Game().Start("GamePlay");
  harness.Game().Frames(2);
  ASSERT_FALSE(harness.IsShown("Canvas/Alerts/EndlessUnlocked"));
  Dunrik_ModeManager& modes = *Dunrik_ModeManager::Instance();
  modes.UpdateUnlockLevels("Default", 6);  // five levels of Default won

  engine::ScopedLogCapture log;
  modes.CheckConditions();
  EXPECT_TRUE(harness.IsShown("Canvas/Alerts/EndlessUnlocked"));
  EXPECT_FALSE(harness.IsShown("Canvas/Alerts/SimulatorUnlocked"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "New Mode Unlocked  Endless"));

  modes.CheckConditions();
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "New Mode Unlocked  Endless"), 1)
      << "an unlocked mode is announced once";
}

}  // namespace
