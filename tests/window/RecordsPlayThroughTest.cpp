// Personal bests in the game's window, as a player who won Default level 2 before plays it again:
// the shipped script takes the level selection with the level's best, the briefing with its
// stakes, the first split and the won panel; the screenshots must show each, the split in the
// green of a run ahead of the best, and the records file must hold the faster run afterwards.
#include <sys/wait.h>

#include <stb_image.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "core/Dunrik_ModeManager.h"
#include "core/GameManager.h"
#include "core/LevelRecords.h"
#include "platform/engine/SettingsStore.h"
#include "tests/fixtures/ShippedTutorials.h"
#include "tests/fixtures/TempDataDir.h"
#include "tests/fixtures/WindowFixture.h"

namespace {

struct Shot {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

Shot Load(const std::filesystem::path& file) {
  Shot shot;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &shot.width, &shot.height, &channels, 3);
  if (data != nullptr) {
    shot.rgb.assign(data, data + 3 * static_cast<std::size_t>(shot.width) * shot.height);
    stbi_image_free(data);
  }
  return shot;
}

// Share of the pixels in a box of the shot (pixels from the top left) that are clearly green.
double GreenShare(const Shot& shot, int left, int top, int right, int bottom) {
  int green = 0;
  int total = 0;
  for (int y = top; y < bottom && y < shot.height; ++y) {
    for (int x = left; x < right && x < shot.width; ++x) {
      const unsigned char* p = shot.rgb.data() + 3 * (static_cast<std::size_t>(y) * shot.width + x);
      green += p[1] > 150 && p[1] > p[0] + 60 && p[1] > p[2] + 60;
      ++total;
    }
  }
  return total > 0 ? static_cast<double>(green) / total : 0.0;
}

double MeanDifference(const Shot& a, const Shot& b) {
  double total = 0.0;
  for (std::size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i) {
    total += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
  }
  return total / static_cast<double>(a.rgb.size());
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr double kOldBest = 80.0;

class RecordsPlayThroughTest : public ::testing::Test {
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

  // A player past the tutorials with Default level 2 open, who won it in 1:20, a gate each 20 s.
  void SaveWonLevelTwo() {
    engine::SettingsStore settings;
    MarkTutorialsSeen(settings);
    HeadlessGame game(MD_ASSETS_DIR);
    GameManager::Instance().InitializeGame(game.Engine());
    Dunrik_ModeManager::Instance()->UpdateUnlockLevels("Default", 2);
    LevelRecords().Submit(LevelRecord{"Default", 2, kOldBest, {20.0, 40.0, 60.0, kOldBest}});
  }

  TempDataDir dir;
  std::filesystem::path shots = dir.Home() / "shots";
};

TEST_F(RecordsPlayThroughTest, TheBestIsShownBeforeTheLevelTheSplitOnTheWayAndTheNewBestAtTheEnd) {
  SaveWonLevelTwo();
  const auto out = dir.Home() / "out.txt";
  const auto err = dir.Home() / "err.txt";
  const std::string command = "cd '" + shots.string() + "' && SDL_AUDIODRIVER=dummy '" +
                              MD_GAME_BINARY + "' --script '" + MD_FIXTURES_DIR +
                              "/../window/RecordsAndSplits.script' >'" + out.string() + "' 2>'" +
                              err.string() + "' </dev/null";
  const int status = std::system(command.c_str());
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::string errors = ReadAll(err);
  if (exitCode == 1 && errors.find("The game window cannot open") != std::string::npos &&
      !WindowFixture::DisplayRequired()) {
    GTEST_SKIP() << errors;
  }
  ASSERT_EQ(exitCode, 0) << errors;
  EXPECT_EQ(errors.find("[error]"), std::string::npos) << errors;
  const std::string dump = ReadAll(out);
  EXPECT_NE(dump.find("Canvas/LevelComplete/Record/NewBest  shown"), std::string::npos) << dump;

  std::vector<Shot> taken;
  for (const char* step :
       {"records-level-selection", "records-briefing", "records-split", "records-complete"}) {
    SCOPED_TRACE(step);
    Shot shot = Load(shots / (std::string(step) + ".png"));
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    if (!taken.empty()) {
      EXPECT_GT(MeanDifference(shot, taken.back()), 1.0) << "each stop shows another screen";
    }
    taken.push_back(std::move(shot));
  }
  // The split's box stands right of the clock at the top of the HUD.
  EXPECT_GT(GreenShare(taken[2], 760, 20, 900, 76), 0.03) << "a split ahead of the best, in green";
  EXPECT_LT(GreenShare(taken[3], 760, 20, 900, 76), 0.01);

  const LevelRecords records = LevelRecords::Load();
  const LevelRecord* record = records.Find("Default", 2);
  ASSERT_NE(record, nullptr);
  EXPECT_LT(record->bestSeconds, kOldBest);
  EXPECT_EQ(record->splitSeconds.size(), 4u);
}

}  // namespace
