// The house advertisements' content read from authored data: the shipped resource reads
// without a fault, with its colours exact; a missing resource, and each faulty value, is named
// in an error line while the rest is kept, so the advertisements still show.
#include "platform/backend/ui/HouseAdContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/TempDataDir.h"

namespace backend {
namespace {

class HouseAdContentTest : public ::testing::Test {
 protected:
  // Reads the content from the text as the resource's file; nullptr text: no file at all.
  HouseAdContent Read(const char* text) {
    const std::filesystem::path file =
        assets_.Home() / "resources" / (std::string(HouseAdContent::kResource) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    if (text != nullptr) {
      std::ofstream(file) << text;
    }
    EngineFixture fixture(assets_.Home());
    return HouseAdContent::Load(fixture.Engine());
  }

  TempDataDir assets_;  // only its folder, for the authored file
};

TEST_F(HouseAdContentTest, TheShippedContentReadsWithoutAFault) {
  engine::ScopedLogCapture log;
  EngineFixture shipped(MD_ASSETS_DIR);
  const HouseAdContent content = HouseAdContent::Load(shipped.Engine());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(content.game, "PARK IT RIGHT!");
  EXPECT_EQ(content.banner.top.rgba, IM_COL32(255, 236, 150, 255));
  EXPECT_EQ(content.rewarded.topShade.rgba, IM_COL32(10, 16, 30, 200)) << "alpha is read too";
  EXPECT_EQ(content.carPark.parkedCars.size(), 6u);
  EXPECT_EQ(WithSeconds(content.rewarded.countdown, 4), "Reward in 4 s");
}

TEST_F(HouseAdContentTest, AMissingResourceIsNamedAndLeavesThePlainLook) {
  engine::ScopedLogCapture log;
  const HouseAdContent content = Read(nullptr);
  EXPECT_TRUE(content.game.empty());
  EXPECT_EQ(content.banner.top.rgba, IM_COL32_WHITE);
  EXPECT_EQ(content.carPark.parkedCars.size(), 1u) << "the cars still have a colour";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "The house advertisements show without their texts and colours"));
}

TEST_F(HouseAdContentTest, AFaultyValueIsNamedAndTheRestIsKept) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"game": "G", "banner": {"top": "#12345"}})",
       ", field 'banner.top': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
      {R"({"game": "G", "banner": {"top": "#12345G"}})",
       ", field 'banner.top': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
      {R"({"game": "G", "banner": {"top": [255, 0, 0]}})",
       ", field 'banner.top': expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
      {R"({"game": "G", "banner": {"topp": "#FFFFFF"}})", ", field 'banner': unknown field 'topp'"},
      {R"({"game": "G", "carPark": {"parkedCars": []}})",
       ": 'carPark' needs at least one of 'parkedCars'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    engine::ScopedLogCapture log;
    const HouseAdContent content = Read(c.text);
    EXPECT_EQ(content.game, "G");
    EXPECT_FALSE(content.carPark.parkedCars.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             std::string("Cannot read resource 'Ads/HouseAds'") + c.error))
        << (log.Lines().empty() ? "no error" : log.Lines().back().text);
  }
}

}  // namespace
}  // namespace backend
