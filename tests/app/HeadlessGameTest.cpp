// A headless run follows the house advertisements' timing as a window does: its frames hand
// the engine's real time to the package, so a rewarded video plays its length and ends as
// watched, while the game is paused too; an interstitial leaves as soon as it was shown. A
// full-screen advertisement covers the game: the back key and the presses go to it alone.
#include "app/HeadlessGame.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ads/AdsPackage.h"
#include "platform/engine/InputState.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

TEST(HeadlessGameTest, FramesPlayTheRewardedVideoOnRealTimeAndDropTheInterstitial) {
  TempDataDir dir;
  HeadlessGame game(MD_ASSETS_DIR);
  game.Start();
  game.Frame();
  ads::AdsPackage& ads = ads::AdsPackage::Instance();
  ads.Initialize();
  game.Engine().Time().SetTimeScale(0.0);

  std::vector<bool> results;
  ads.ShowRewarded([&results](bool completed, std::string) { results.push_back(completed); });
  game.Wait(ads::AdsPackage::kRewardedLength.value - 0.5);
  EXPECT_TRUE(results.empty()) << "still playing";
  game.Wait(1.0);
  EXPECT_EQ(results, std::vector<bool>{true}) << "played to its end on real time";

  ads.ShowInterstitial();
  EXPECT_TRUE(ads.IsInterstitialOnScreen());
  game.Frame();
  EXPECT_FALSE(ads.IsInterstitialOnScreen()) << "without a screen the game never waits for one";
}

TEST(HeadlessGameTest, AFullScreenAdvertisementTakesTheBackKeyAndThePressesFromTheScreen) {
  TempDataDir dir;
  HeadlessGame game(MD_ASSETS_DIR);
  game.Start("ModeSelection");
  game.Frame();
  ads::AdsPackage& ads = ads::AdsPackage::Instance();
  ads.Initialize();
  // Frames as the window runs them: the interstitial stays until it is closed.
  const auto tap = [&game] {
    game.Engine().Input().SetKey(engine::Key::Back, true);
    game.RunFrame(engine::RealSeconds{HeadlessGame::kFrameSeconds});
    game.Engine().Input().SetKey(engine::Key::Back, false);
    game.RunFrame(engine::RealSeconds{HeadlessGame::kFrameSeconds});
  };
  ads.ShowInterstitial();
  tap();
  EXPECT_TRUE(ads.IsInterstitialOnScreen()) << "its close control does not work yet";
  EXPECT_EQ(game.Engine().ActiveSceneName(), "ModeSelection") << "and the screen never heard it";
  EXPECT_EQ(game.Click("Canvas/Back"), "a full-screen advertisement covers the screen");

  while (!ads.CanClose()) {
    game.RunFrame(engine::RealSeconds{HeadlessGame::kFrameSeconds});
  }
  tap();
  EXPECT_FALSE(ads.IsInterstitialOnScreen()) << "closed by the key once its countdown is over";
  EXPECT_EQ(game.Engine().ActiveSceneName(), "ModeSelection");
  tap();
  EXPECT_EQ(game.Engine().ActiveSceneName(), "MainMenu") << "uncovered, the screen hears it";
}

}  // namespace
