// The house advertisements' own rules, without a screen: the rewarded video's completion
// callback comes exactly once, as watched when it plays to its end and as not watched when it
// is closed first; the interstitial can only be closed once its countdown has run out.
#include "platform/backend/HouseAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdsPackage.h"
#include "tests/fixtures/TempDataDir.h"

namespace backend {
namespace {

// Play advances in steps of this size because one long Update does not carry a video forward by
// its whole duration, as the stalled-frame test shows.
constexpr double kStep = 1.0 / 60.0;

class HouseAdsTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the data folder already exists when Initialize
  // is called. The reset comes first because the package is one shared instance that would
  // otherwise carry an advertisement over from the previous test.
  HouseAdsTest() {
    ads::AdsPackage::ResetInstance();
    package().Initialize();
  }
  // This body runs before the members are destroyed, so the package is reset while results, which
  // the pending callbacks write to through this, still exists.
  ~HouseAdsTest() override { ads::AdsPackage::ResetInstance(); }

  static ads::AdsPackage& package() { return ads::AdsPackage::Instance(); }

  void Play(double seconds) {
    // The loop may overshoot by up to a step, so the tests keep a margin around each limit:
    // Play(0.5) makes about 30 updates.
    for (double t = 0.0; t < seconds; t += kStep) {
      houseAds.Update(kStep);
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
  // Declaration order matters here: text refers to fonts and houseAds to text, so each must be
  // built after the one it uses.
  UiText text{fonts};
  HouseAds houseAds{text};
  UiFrame frame = UiFrame::For({1280, 720});
  // Holds one entry per callback, so its size counts the calls and its values tell how each ended.
  std::vector<bool> results;
};

TEST_F(HouseAdsTest, AVideoWatchedToTheEndReportsOnceAsWatched) {
  ShowRewarded();
  Play(HouseAds::kRewardedLength - 0.5);
  EXPECT_TRUE(results.empty()) << "still playing";
  EXPECT_TRUE(package().IsRewardedOnScreen());
  Play(1.0);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_FALSE(package().IsRewardedOnScreen());
  // Playing on and clicking where the control was would each add a second entry if the closed
  // video were still live.
  Play(HouseAds::kRewardedLength * 2);
  ClickClose();
  EXPECT_EQ(results, std::vector<bool>{true}) << "nothing more once it has closed";
}

TEST_F(HouseAdsTest, AVideoClosedEarlyReportsOnceAsNotWatched) {
  ShowRewarded();
  Play(1.0);
  ClickClose();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(package().IsRewardedOnScreen());
  Play(HouseAds::kRewardedLength * 2);
  EXPECT_EQ(results, std::vector<bool>{false}) << "its playback ended with it";
}

TEST_F(HouseAdsTest, OnlyAPressThatStartsAndEndsOnTheCloseControlClosesTheVideo) {
  ShowRewarded();
  Play(0.5);
  const glm::vec2 close = houseAds.ClosePixel(frame);
  // Three near misses follow: a whole click in the middle, a press that slides off the control,
  // and one that slides onto it.
  Click({640.0f, 360.0f});
  houseAds.PointerDown(frame, close);
  houseAds.PointerUp(frame, {640.0f, 360.0f});
  houseAds.PointerDown(frame, {640.0f, 360.0f});
  houseAds.PointerUp(frame, close);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(package().IsRewardedOnScreen());
}

TEST_F(HouseAdsTest, AVideoStartedByTheCallbackPlaysItsWholeLength) {
  package().ShowRewarded([this](bool completed, std::string) {
    // The result is recorded before the size is checked, so only the first completion starts
    // another video.
    results.push_back(completed);
    if (results.size() == 1) {
      ShowRewarded();
    }
  });
  Play(HouseAds::kRewardedLength + 0.1);
  ASSERT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(package().IsRewardedOnScreen()) << "the next one is on screen";
  // The second video has had about 0.1 seconds already, so this leaves it roughly 0.4 short of its
  // end; time inherited from the first would finish it here.
  Play(HouseAds::kRewardedLength - 0.5);
  EXPECT_EQ(results.size(), 1u) << "the second video starts from its beginning";
  Play(1.0);
  // The extra parentheses stop the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST_F(HouseAdsTest, AStalledFrameDoesNotSkipTheVideo) {
  ShowRewarded();
  houseAds.Update(kStep);
  houseAds.Update(60.0);
  EXPECT_TRUE(results.empty());
}

TEST_F(HouseAdsTest, TheInterstitialClosesOnlyAfterItsCountdown) {
  package().ShowInterstitial();
  Play(HouseAds::kInterstitialCountdown - 0.5);
  ClickClose();
  EXPECT_TRUE(houseAds.PressHighlighted()) << "the press is taken";
  EXPECT_TRUE(package().IsInterstitialOnScreen()) << "but the countdown is still running";
  Play(1.0);
  Click({640.0f, 360.0f});
  EXPECT_TRUE(package().IsInterstitialOnScreen()) << "only its close control closes it";
  ClickClose();
  EXPECT_FALSE(package().IsInterstitialOnScreen());
}

TEST_F(HouseAdsTest, EachInterstitialHasItsOwnCountdown) {
  package().ShowInterstitial();
  Play(HouseAds::kInterstitialCountdown + 0.5);
  ASSERT_TRUE(houseAds.PressHighlighted());
  ASSERT_FALSE(package().IsInterstitialOnScreen());
  package().ShowInterstitial();
  // Half a second is too short for a fresh countdown, but a finished one left over from the first
  // interstitial would let the next press close this one.
  Play(0.5);
  houseAds.PressHighlighted();
  EXPECT_TRUE(package().IsInterstitialOnScreen());
}

TEST_F(HouseAdsTest, AGamepadPressClosesTheVideoOnlyOnceItsCloseControlIsHighlighted) {
  ShowRewarded();
  Play(1.0);
  // True means the press was consumed, not that anything closed; Navigate has to highlight the
  // control first.
  EXPECT_TRUE(houseAds.PressHighlighted());
  EXPECT_TRUE(results.empty()) << "a stray press must not lose the reward";
  EXPECT_TRUE(houseAds.Navigate());
  EXPECT_TRUE(houseAds.PressHighlighted());
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(HouseAdsTest, FullScreenAdvertisementsTakeEveryPressTheBannerOnlyItsOwn) {
  package().ShowBanner(ads::BannerPosition::Top, ads::BannerKind::Smart);
  EXPECT_TRUE(houseAds.TakesPointer(frame, {640.0f, 20.0f}));
  EXPECT_FALSE(houseAds.TakesPointer(frame, {640.0f, 360.0f}));
  EXPECT_FALSE(houseAds.Navigate()) << "the banner is not navigated";
  package().ShowInterstitial();
  EXPECT_TRUE(houseAds.TakesPointer(frame, {640.0f, 360.0f}));
  // A point near the bottom left corner shows that presses are taken right out to the edges.
  EXPECT_TRUE(houseAds.TakesPointer(frame, {5.0f, 715.0f}));
  package().HideBanner();
  package().CloseInterstitial();
  EXPECT_FALSE(houseAds.TakesPointer(frame, {640.0f, 20.0f}));
}

}  // namespace
}  // namespace backend
