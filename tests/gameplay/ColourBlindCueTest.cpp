// The finish gate of a shipped level carries a chequered band that only the colour-blind-safe
// mode shows, so it differs from a checkpoint's arch by its shape as well as by its green; the
// band follows the setting at once, in the middle of a level, and is there as the gate comes up.
#include "gameplay/ColourBlindCue.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/engine/DisplayPreferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "tests/fixtures/GameHarness.h"

namespace {

// Completes objectives until the level's finish gate is up; nullptr when it never comes.
const engine::SceneObject* FinishGate(GameHarness& harness) {
  for (int i = 0; i < 5 && harness.Engine().Find("Finish") == nullptr; ++i) {
    GameManager::Instance().TaskComplete();
    harness.Game().Frames(2);
  }
  return harness.Engine().Find("Finish");
}

// Whether every square of the band is shown; fails the test when the band has none.
bool BandShown(const engine::SceneObject& band) {
  EXPECT_GT(band.ChildCount(), 0u);
  for (std::size_t i = 0; i < band.ChildCount(); ++i) {
    if (!band.Child(i)->ActiveInHierarchy()) {
      return false;
    }
  }
  return band.ChildCount() > 0;
}

TEST(ColourBlindCueTest, TheFinishGatesBandShowsOnlyInTheColourBlindSafeMode) {
  GameHarness harness;
  engine::DisplayPreferences display(harness.Engine().Settings());
  harness.OpenLevel("Default", 1);
  const engine::SceneObject* checkpoint = harness.Engine().Find("Checkpoint1");
  const engine::SceneObject* finish = FinishGate(harness);
  ASSERT_NE(finish, nullptr);
  ASSERT_NE(checkpoint, nullptr);
  EXPECT_EQ(checkpoint->FindChild("ColourBlindCue"), nullptr) << "a checkpoint's plain arch";
  const engine::SceneObject* band = finish->FindChild("ColourBlindCue");
  ASSERT_NE(band, nullptr);
  EXPECT_FALSE(BandShown(*band));
  display.SetColourBlindMode(true);
  harness.Game().Frame();
  EXPECT_TRUE(BandShown(*band));
  display.SetColourBlindMode(false);
  harness.Game().Frame();
  EXPECT_FALSE(BandShown(*band));

  display.SetColourBlindMode(true);
  harness.OpenLevel("Default", 1);
  const engine::SceneObject* next = FinishGate(harness);
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(BandShown(*next->FindChild("ColourBlindCue"))) << "shown as the gate comes up";
}

}  // namespace
