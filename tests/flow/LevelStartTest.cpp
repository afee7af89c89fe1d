// The loading routine: interstitial, a real-time wait whatever the game clock does, and a bar
// that follows the background load and shows full from 0.9.
#include <gtest/gtest.h>

#include "flow/LevelStart.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/GameHarness.h"

namespace {

// Runs the loading routine on a bar made in the menu scene, with and without the interstitial and
// once with the game clock stopped. The request is checked before any frame has run. A 3 second
// wait is 180 frames at 60 a second, so after 179 the bar must still be empty. From then on the
// fill is noted each frame until the new scene is active, with 600 frames as the limit so a stuck
// load fails instead of hanging. The bar is not read after the switch, because it was created in
// the scene being left.
TEST(LevelStartTest, WaitsInRealTimeThenFillsTheBarUntilTheSceneIsActive) {
  struct Case {
    bool interstitial;
    double waitSeconds;
    double timeScale;
  };
  for (const Case& c : {Case{true, 3.0, 1.0}, Case{false, 1.0, 1.0}, Case{true, 3.0, 0.0}}) {
    SCOPED_TRACE(testing::Message() << c.waitSeconds << " s at time scale " << c.timeScale);
    GameHarness harness;
    harness.Game().Start("MainMenu");
    harness.Game().Frame();
    engine::Engine& engine = harness.Engine();
    engine::SceneObject& holder = engine.CreateObject("Loader");
    auto& bar = holder.AddComponent<engine::Image>();
    bar.fillAmount = 0.0f;
    engine.Time().SetTimeScale(c.timeScale);

    engine::ScopedLogCapture log;
    engine.Timers().Start(&bar, LevelStart(engine, {c.interstitial,
                                                    engine::RealSeconds{c.waitSeconds},
                                                    "PlayerSelection",
                                                    {holder.Ref(), &bar}}));
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Init Ad:---- Loading Screen"), c.interstitial)
        << "requested at once";

    const int waitFrames = static_cast<int>(c.waitSeconds * 60.0);
    harness.Game().Frames(waitFrames - 1);
    EXPECT_EQ(bar.fillAmount, 0.0f) << "nothing loads during the wait";
    std::vector<float> fills;
    int frames = 0;
    while (engine.ActiveSceneName() != "PlayerSelection" && frames < 600) {
      harness.Game().Frame();
      ++frames;
      if (engine.ActiveSceneName() != "PlayerSelection") {
        fills.push_back(bar.fillAmount);
      }
    }
    ASSERT_EQ(engine.ActiveSceneName(), "PlayerSelection");
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_EQ(fills.back(), 1.0f) << "a load at 0.9 shows a full bar";
    EXPECT_EQ(fills.front(), 0.0f) << "the load starts empty";
  }
}

}  // namespace
