// The garage in the game's window, as a player with coins from won levels goes through it: the
// shipped script buys the coupe, paints it, fits wheels and a logo and drives it in level 1, and
// its screenshots must show each step: never a blank frame, every step different from the one
// before, the car blue once painted, and the level with the car the player bought.
#include <sys/wait.h>

#include <stb_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "core/Dunrik_InventoryManager.h"
#include "core/GameManager.h"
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

// Share of the pixels of a band (fractions of the width and height from the top left) that the
// test accepts.
double ShareIn(const Shot& shot, float left, float top, float right, float bottom,
               const std::function<bool(const unsigned char*)>& accepts) {
  int accepted = 0;
  int total = 0;
  for (int y = static_cast<int>(top * shot.height); y < bottom * shot.height; ++y) {
    for (int x = static_cast<int>(left * shot.width); x < right * shot.width; ++x) {
      accepted += accepts(shot.rgb.data() + 3 * (static_cast<std::size_t>(y) * shot.width + x));
      ++total;
    }
  }
  return total > 0 ? static_cast<double>(accepted) / total : 0.0;
}

// Spread of brightness, 0 to 255: a blank frame has almost none.
double Spread(const Shot& shot) {
  double sum = 0.0;
  double squares = 0.0;
  const std::size_t pixels = shot.rgb.size() / 3;
  for (std::size_t i = 0; i < pixels; ++i) {
    const unsigned char* p = shot.rgb.data() + 3 * i;
    const double brightness = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    sum += brightness;
    squares += brightness * brightness;
  }
  const double mean = sum / static_cast<double>(pixels);
  return std::sqrt(std::max(0.0, squares / static_cast<double>(pixels) - mean * mean));
}

double MeanDifference(const Shot& a, const Shot& b) {
  double total = 0.0;
  for (std::size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i) {
    total += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
  }
  return total / static_cast<double>(a.rgb.size());
}

// The coupe's factory yellow, in light and in the room's shade (red and green well ahead of
// blue), and the blue the script paints it.
bool IsYellowPaint(const unsigned char* p) {
  return p[0] > 80 && p[1] > 65 && 2 * p[2] < p[1];
}
bool IsBluePaint(const unsigned char* p) {
  return p[2] > 120 && p[2] > p[0] + 60 && p[2] > p[1] + 25;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class GaragePlayThroughTest : public ::testing::Test {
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

  // The save of a player who has won levels and been through every tutorial: coins to spend,
  // written by the game itself.
  void SaveCoins(int coins) {
    engine::SettingsStore settings;
    MarkTutorialsSeen(settings);
    HeadlessGame game(MD_ASSETS_DIR);
    GameManager::Instance().InitializeGame(game.Engine());
    Dunrik_InventoryManager::Instance()->AddCoin(coins -
                                                 Dunrik_InventoryManager::Instance()->Coins());
  }

  TempDataDir dir;
  std::filesystem::path shots = dir.Home() / "shots";
};

TEST_F(GaragePlayThroughTest, TheScriptBuysPaintsAndFitsACarAndDrivesItInLevelOne) {
  SaveCoins(9000);
  const auto out = dir.Home() / "out.txt";
  const auto err = dir.Home() / "err.txt";
  const std::string command = "cd '" + shots.string() + "' && SDL_AUDIODRIVER=dummy '" +
                              MD_GAME_BINARY + "' --script '" + MD_FIXTURES_DIR +
                              "/../window/GarageTour.script' >'" + out.string() + "' 2>'" +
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
  EXPECT_NE(ReadAll(out).find("PlayerCar1"), std::string::npos)
      << "the level is driven in the car bought";

  const char* steps[] = {"garage",       "garage-locked",  "garage-confirm", "garage-bought",
                         "garage-paint", "garage-painted", "garage-wheels",  "garage-logo",
                         "garage-done",  "garage-level"};
  std::vector<Shot> taken;
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    Shot shot = Load(shots / (std::string(step) + ".png"));
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    EXPECT_GT(Spread(shot), 8.0) << "not blank";
    if (!taken.empty()) {
      EXPECT_GT(MeanDifference(shot, taken.back()), 1.0) << "the step shows a change";
    }
    taken.push_back(std::move(shot));
  }
  // The car stands left of the right-hand column.
  const auto car = [](const Shot& shot, const std::function<bool(const unsigned char*)>& paint) {
    return ShareIn(shot, 0.1f, 0.36f, 0.58f, 0.64f, paint);
  };
  EXPECT_GT(car(taken[1], IsYellowPaint), 0.02) << "the coupe in its factory yellow";
  EXPECT_LT(car(taken[1], IsBluePaint), 0.01);
  EXPECT_GT(car(taken[8], IsBluePaint), 0.1) << "painted blue, and so it stays";
  EXPECT_LT(car(taken[8], IsYellowPaint), 0.01);
  EXPECT_GT(ShareIn(taken[9], 0.46f, 0.5f, 0.54f, 0.6f, IsBluePaint), 0.3)
      << "the blue coupe ahead of the chase camera in level 1";
}

}  // namespace
