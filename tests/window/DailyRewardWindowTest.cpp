// The daily reward in the game's window, launched as a player would: the shipped script claims
// the first day after moving the wall clock on 20 hours, and its screenshots must show what a
// player would see: the panel opaque over the menu, the ready day lit in gold and nothing lit
// before, the pop-up over the panel, and the menu back with the new balance and no badge.
#include <sys/wait.h>

#include <stb_image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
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

// Share of the pixels in a box of window pixels that the test accepts.
double ShareIn(const Picture& picture, int left, int top, int right, int bottom,
               const std::function<bool(const unsigned char*)>& accepts) {
  int accepted = 0;
  int total = 0;
  for (int y = top; y < bottom && y < picture.height; ++y) {
    for (int x = left; x < right && x < picture.width; ++x) {
      accepted += accepts(picture.At(x, y)) ? 1 : 0;
      ++total;
    }
  }
  return total > 0 ? static_cast<double>(accepted) / total : 0.0;
}

// The panel's window colour (0.11, 0.17, 0.33), as drawn.
bool IsPanel(const unsigned char* p) {
  return std::abs(p[0] - 28) <= 6 && std::abs(p[1] - 43) <= 6 && std::abs(p[2] - 84) <= 6;
}

// The lit day's gold frame.
bool IsGold(const unsigned char* p) {
  return p[0] >= 200 && p[1] >= 150 && p[2] <= 90;
}

// The badge's red, also dimmed behind a dialog.
bool IsRed(const unsigned char* p) {
  return p[0] >= 50 && p[0] > 2.5 * p[1] && p[0] > 2.5 * p[2];
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class DailyRewardWindowTest : public ::testing::Test {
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

  int Run(std::string& err) {
    // As a player past the tutorials, which would cover the daily reward's button.
    engine::SettingsStore settings;
    MarkTutorialsSeen(settings);
    const auto out = dir.Home() / "out.txt";
    const auto errFile = dir.Home() / "err.txt";
    const std::string command = "cd '" + shots.string() + "' && SDL_AUDIODRIVER=dummy '" +
                                MD_GAME_BINARY + "' --script '" + MD_FIXTURES_DIR +
                                "/../window/DailyRewardAfterTwentyHours.script' >'" + out.string() +
                                "' 2>'" + errFile.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    err = ReadAll(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  Picture Shot(const std::string& name) {
    Picture picture = Load(shots / (name + ".png"));
    EXPECT_EQ(picture.width, 1280) << name;
    EXPECT_EQ(picture.height, 720) << name;
    return picture;
  }

  TempDataDir dir;
  std::filesystem::path shots = dir.Home() / "shots";
};

TEST_F(DailyRewardWindowTest, TheScriptClaimsTheFirstDayAndTheScreenshotsShowEachStop) {
  std::string err;
  const int exitCode = Run(err);
  if (exitCode == 1 && err.find("The game window cannot open") != std::string::npos &&
      !WindowFixture::DisplayRequired()) {
    GTEST_SKIP() << err;
  }
  ASSERT_EQ(exitCode, 0) << err;
  EXPECT_EQ(err.find("[error]"), std::string::npos) << err;
  EXPECT_NE(err.find("[info] Reward Coins Added Amount 200"), std::string::npos) << err;

  const Picture menu = Shot("daily-menu");
  const Picture waiting = Shot("daily-waiting");
  const Picture ready = Shot("daily-ready");
  const Picture claimed = Shot("daily-claimed");
  const Picture after = Shot("daily-after");
  ASSERT_EQ(menu.width, 1280);
  // Between the tiles and the buttons the panel covers the menu's Garage and DailyReward
  // buttons: a see-through panel would show them.
  EXPECT_LT(ShareIn(menu, 80, 470, 1200, 510, IsPanel), 0.5) << "the menu has other things there";
  EXPECT_GT(ShareIn(waiting, 80, 470, 1200, 510, IsPanel), 0.97) << "the panel is opaque";
  EXPECT_GT(ShareIn(ready, 80, 470, 1200, 510, IsPanel), 0.97);
  // The first day's tile, its frame above and below its face.
  const auto litFrame = [](const Picture& picture) {
    return ShareIn(picture, 104, 244, 234, 250, IsGold) +
           ShareIn(picture, 104, 446, 234, 452, IsGold);
  };
  EXPECT_LT(litFrame(waiting), 0.2) << "nothing lit in the first 20 hours";
  EXPECT_GT(litFrame(ready), 1.6) << "day 1 lit once ready";
  // The pop-up's window over the middle of the panel.
  EXPECT_GT(ShareIn(claimed, 300, 230, 980, 260, IsPanel), 0.9) << "the pop-up over the panel";
  EXPECT_LT(ShareIn(after, 40, 470, 1240, 510, IsPanel), 0.5) << "the panel is gone";
  EXPECT_EQ(ShareIn(menu, 1218, 300, 1258, 340, IsRed), 0.0) << "no badge before";
  EXPECT_GT(ShareIn(ready, 1218, 300, 1258, 340, IsRed), 0.2) << "the badge, under the dimming";
  EXPECT_EQ(ShareIn(after, 1218, 300, 1258, 340, IsRed), 0.0) << "no badge after the claim";
}

}  // namespace
