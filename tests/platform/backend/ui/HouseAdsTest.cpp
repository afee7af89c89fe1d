// The house advertisements' presses, without a screen: the close control takes a press that
// starts and ends on it, and hands it to the package, whose countdown decides; a gamepad press
// closes the video only once its close control is highlighted, and a newly shown advertisement
// starts without that highlight; full-screen advertisements take every press, the banner only
// its own, and none beneath a dialog. The timing itself is the package's (tests/platform/ads).
#include "platform/backend/ui/HouseAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdsPackage.h"
#include "tests/fixtures/TempDataDir.h"

namespace backend {
namespace {

constexpr engine::RealSeconds kStep{1.0 / 60.0};

class HouseAdsTest : public ::testing::Test {
 protected:
  HouseAdsTest() {
    ads::AdsPackage::ResetInstance();
    package().Initialize();
  }
  ~HouseAdsTest() override { ads::AdsPackage::ResetInstance(); }

  static ads::AdsPackage& package() { return ads::AdsPackage::Instance(); }

  // The frames' real time, as a window's run hands it to the package.
  void Play(double seconds) {
    for (double t = 0.0; t < seconds; t += kStep.value) {
      package().Advance(kStep);
    }
  }
  void Click(glm::vec2 pixel) {
    houseAds.PointerDown(frame, pixel);
    houseAds.PointerUp(frame, pixel);
  }
  void ClickClose() { Click(houseAds.ClosePixel(frame)); }
  void ShowRewarded() {
    package().ShowRewarded([this](bool completed, std::string) { results.push_back(completed); });
  }

  TempDataDir dataDir;  // the package writes its consent there
  UiFonts fonts;
  UiText text{fonts};
  HouseAdContent content;  // the plain look: nothing here is drawn
  HouseAds houseAds{text, content};
  UiFrame frame = UiFrame::For({1280, 720});
  std::vector<bool> results;
};

TEST_F(HouseAdsTest, TheCloseControlClosesTheVideoAsNotWatched) {
  ShowRewarded();
  Play(1.0);
  ClickClose();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(package().IsRewardedOnScreen());
}

TEST_F(HouseAdsTest, OnlyAPressThatStartsAndEndsOnTheCloseControlClosesTheVideo) {
  ShowRewarded();
  Play(0.5);
  const glm::vec2 close = houseAds.ClosePixel(frame);
  Click({640.0f, 360.0f});
  houseAds.PointerDown(frame, close);
  houseAds.PointerUp(frame, {640.0f, 360.0f});
  houseAds.PointerDown(frame, {640.0f, 360.0f});
  houseAds.PointerUp(frame, close);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(package().IsRewardedOnScreen());
}

TEST_F(HouseAdsTest, TheInterstitialsCloseControlWaitsForThePackagesCountdown) {
  package().ShowInterstitial();
  Play(ads::AdsPackage::kInterstitialCountdown.value - 0.5);
  ClickClose();
  EXPECT_TRUE(houseAds.PressHighlighted()) << "the press is taken";
  EXPECT_TRUE(package().IsInterstitialOnScreen()) << "but the countdown is still running";
  Play(1.0);
  Click({640.0f, 360.0f});
  EXPECT_TRUE(package().IsInterstitialOnScreen()) << "only its close control closes it";
  ClickClose();
  EXPECT_FALSE(package().IsInterstitialOnScreen());
}

TEST_F(HouseAdsTest, AGamepadPressClosesTheVideoOnlyOnceItsCloseControlIsHighlighted) {
  ShowRewarded();
  Play(1.0);
  EXPECT_TRUE(houseAds.PressHighlighted());
  EXPECT_TRUE(results.empty()) << "a stray press must not lose the reward";
  EXPECT_TRUE(houseAds.Navigate());
  EXPECT_TRUE(houseAds.PressHighlighted());
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(HouseAdsTest, TheNextVideoStartsWithoutTheHighlightOfTheOneBefore) {
  package().ShowRewarded([this](bool completed, std::string) {
    results.push_back(completed);
    ShowRewarded();
  });
  Play(1.0);
  ASSERT_TRUE(houseAds.Navigate());
  Play(ads::AdsPackage::kRewardedLength.value);
  ASSERT_EQ(results, std::vector<bool>{true});
  ASSERT_TRUE(package().IsRewardedOnScreen());
  EXPECT_TRUE(houseAds.PressHighlighted());
  EXPECT_TRUE(package().IsRewardedOnScreen()) << "a stray press must not close the next one";
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(HouseAdsTest, FullScreenAdvertisementsTakeEveryPressTheBannerOnlyItsOwn) {
  package().ShowBanner(ads::BannerPosition::Top, ads::BannerKind::Smart);
  EXPECT_TRUE(houseAds.TakesPointer(frame, {640.0f, 20.0f}, false));
  EXPECT_FALSE(houseAds.TakesPointer(frame, {640.0f, 360.0f}, false));
  EXPECT_FALSE(houseAds.Navigate()) << "the banner is not navigated";
  EXPECT_FALSE(houseAds.TakesPointer(frame, {640.0f, 20.0f}, true)) << "a dialog is over it";
  package().ShowInterstitial();
  EXPECT_TRUE(houseAds.TakesPointer(frame, {640.0f, 360.0f}, false));
  EXPECT_TRUE(houseAds.TakesPointer(frame, {5.0f, 715.0f}, true));
  package().HideBanner();
  package().CloseInterstitial();
  EXPECT_FALSE(houseAds.TakesPointer(frame, {640.0f, 20.0f}, false));
}

}  // namespace
}  // namespace backend
