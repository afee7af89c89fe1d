// A headless run follows the house advertisements' timing as a window does: its frames hand
// the engine's real time to the package, so a rewarded video plays its length and ends as
// watched, while the game is paused too; an interstitial leaves as soon as it was shown.
#include "app/HeadlessGame.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ads/AdsPackage.h"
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

}  // namespace
