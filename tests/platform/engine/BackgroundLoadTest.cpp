// Scenes loaded over several frames: progress that moves, the current scene staying live
// until the new one is whole, and loads that fail or are overtaken.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/Probe.h"

namespace {

// An assets folder with a scene "Big" of the given number of objects and a copy of "Other".
class BackgroundLoadTest : public ::testing::Test {
 protected:
  // The count includes Root: the loop below starts at 1 and adds 199 children, O1 to O199, which
  // makes 200 with their parent.
  static constexpr int kObjects = 200;

  BackgroundLoadTest() : fixture(assets.Home()) {
    std::filesystem::create_directories(assets.Home() / "scenes");
    nlohmann::json children = nlohmann::json::array();
    for (int i = 1; i < kObjects; ++i) {
      children.push_back({{"name", "O" + std::to_string(i)}});
    }
    const nlohmann::json big = {{"objects",
                                 {{{"name", "Root"},
                                   {"components", {{{"type", "Probe"}, {"label", "big"}}}},
                                   {"children", children}}}}};
    std::ofstream(assets.Home() / "scenes" / "Big.json") << big.dump();
    std::filesystem::copy_file(std::filesystem::path(MD_FIXTURES_DIR) / "scenes" / "Other.json",
                               assets.Home() / "scenes" / "Other.json");
    // The name is a number where a text belongs, so the file is valid JSON but a faulty scene.
    std::ofstream(assets.Home() / "scenes" / "Bad.json") << R"({"objects": [{"name": 3}]})";
    // Probe has to be registered before a scene that names it as a component type is loaded.
    fixture.Registry().Register(Probe::StaticType());
    fixture.Engine().LoadScene("Other");
    fixture.Frame();
    // Loading Other has already logged its own hooks. Clearing them lets a test's log begin with
    // the swap.
    Probe::Log().clear();
  }
  ~BackgroundLoadTest() override { Probe::Log().clear(); }

  // The folder is declared before the fixture because members are built in that order and the
  // fixture takes its path.
  TempDataDir assets;
  EngineFixture fixture;
};

TEST_F(BackgroundLoadTest, ProgressMovesAndTheSceneSwapsAfterAWholeFrameAtNinetyPercent) {
  const auto load = fixture.Engine().LoadSceneInBackground("Big");
  std::vector<float> readings;
  int frames = 0;
  // The limit of 100 frames makes a load that never finishes fail at the assertion below instead
  // of looping for ever.
  while (!load->Done() && frames < 100) {
    EXPECT_EQ(fixture.Engine().ActiveSceneName(), "Other") << "the old scene plays on";
    readings.push_back(load->Progress());
    fixture.Frame();
    ++frames;
  }
  ASSERT_TRUE(load->Done());
  EXPECT_EQ(fixture.Engine().ActiveSceneName(), "Big");
  EXPECT_EQ(load->Progress(), 1.0f);
  // The division rounds up, so a last slice that isn't full still gets its frame. At 60 objects a
  // frame, for example, (200 + 59) / 60 gives 4.
  const int slices = (kObjects + static_cast<int>(engine::Engine::kObjectsPerFrame) - 1) /
                     static_cast<int>(engine::Engine::kObjectsPerFrame);
  EXPECT_EQ(frames, slices + 2) << "a frame per slice, a whole frame at 0.9, then the swap";
  EXPECT_TRUE(std::is_sorted(readings.begin(), readings.end()));
  EXPECT_EQ(readings.front(), 0.0f);
  EXPECT_FLOAT_EQ(readings.back(), 0.9f) << "a whole frame at 0.9 before the swap";
  // No hook of the new scene runs while it is being built. At the swap the old scene is hidden and
  // removed first, and only then is the new one created and shown.
  EXPECT_EQ(Probe::Log(),
            (std::vector<std::string>{"e:Hide", "e:Remove", "big:Create", "big:Show"}));
}

TEST_F(BackgroundLoadTest, AFaultySceneFailsAndALaterLoadOvertakesAnEarlierOne) {
  engine::ScopedLogCapture log;
  const auto bad = fixture.Engine().LoadSceneInBackground("Bad");
  const auto missing = fixture.Engine().LoadSceneInBackground("Missing");
  fixture.Frames(3);
  EXPECT_TRUE(bad->Failed());
  EXPECT_TRUE(missing->Failed());
  // A failed load never counts as done, so code that waits for a load has to look at both.
  EXPECT_FALSE(bad->Done());
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(fixture.Engine().ActiveSceneName(), "Other");

  const auto slow = fixture.Engine().LoadSceneInBackground("Big");
  // A load of Big needs at least three frames, by the sum in the test above, so after one frame it
  // is still under way when the plain load comes.
  fixture.Frame();
  fixture.Engine().LoadScene("Other");  // a plain load ends the background one
  fixture.Frames(10);
  EXPECT_TRUE(slow->Failed());
  EXPECT_EQ(fixture.Engine().ActiveSceneName(), "Other");
}

}  // namespace
