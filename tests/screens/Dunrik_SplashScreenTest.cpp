// The splash screen: consent, the once-only privacy notice and the timed hand-over, driven
// through the buttons and the clock as a player would.
#include <gtest/gtest.h>

#include "platform/ads/AdsPackage.h"
#include "platform/engine/SceneObject.h"
#include "screens/Dunrik_SplashScreen.h"
#include "tests/fixtures/GameHarness.h"

namespace {

// Runs the splash scene in a GameHarness and checks which panel shows, what is stored and when the
// active scene changes. A test first prepares the save or the recorded consent where it needs to,
// relaunches so that the game starts from it, then calls Start and one Frame before it looks at
// the panels. Answers outlast a Relaunch through the save, while the ads package has to be
// initialized again in the new run. Durations are counted in frames, 60 to the second.
constexpr int kFramesPerSecond = 60;

class Dunrik_SplashScreenTest : public ::testing::Test {
 protected:
  // Neither lookup is checked for null, so call this only after Start, while the splash scene is
  // loaded.
  Dunrik_SplashScreen& Splash() {
    return *harness.Engine().FindByPath("SplashController")->GetComponent<Dunrik_SplashScreen>();
  }
  // Game().Click returns an empty string on success and otherwise a text that the assertion
  // prints. A failed ASSERT leaves only this helper, and the calling test runs on.
  void Click(std::string_view path) { ASSERT_EQ(harness.Game().Click(path), ""); }
  // Frames until the main menu is the active scene; -1 when it never came.
  int FramesUntilMainMenu(int limit = 20 * kFramesPerSecond) {
    // The frame runs before the check, so a hand-over on the very next frame gives 1, never 0. The
    // default limit is 20 * 60 = 1200 frames, and the clock stays advanced by however many were
    // run.
    for (int frames = 1; frames <= limit; ++frames) {
      harness.Game().Frame();
      if (harness.Engine().ActiveSceneName() == "MainMenu") {
        return frames;
      }
    }
    return -1;
  }
  bool PrivacyStored() { return harness.Engine().Settings().HasKey("privacy"); }

  GameHarness harness;
};

TEST_F(Dunrik_SplashScreenTest, AFirstRunAsksForConsentThenShowsThePrivacyNotice) {
  for (const char* answer : {"Canvas/ConsentPanel/Accept", "Canvas/ConsentPanel/Decline"}) {
    SCOPED_TRACE(answer);
    // Both answers share one harness, so the save directory is deleted between two relaunches;
    // otherwise the second pass would find the first answer stored and show no consent panel.
    harness.Relaunch();
    std::filesystem::remove_all(harness.SavePath().parent_path());
    harness.Relaunch();
    harness.Game().Start();
    harness.Game().Frame();
    EXPECT_TRUE(harness.IsShown("Canvas/ConsentPanel"));
    EXPECT_FALSE(harness.IsShown("Canvas/PrivacyPanel"));
    EXPECT_FALSE(ads::AdsPackage::Instance().IsInitialized());

    Click(answer);
    EXPECT_FALSE(harness.IsShown("Canvas/ConsentPanel"));
    EXPECT_TRUE(ads::AdsPackage::Instance().IsInitialized());
    EXPECT_EQ(ads::AdsPackage::Instance().GetConsent(), std::string_view(answer).ends_with("Accept")
                                                            ? ads::Consent::Accepted
                                                            : ads::Consent::Denied);
    EXPECT_TRUE(harness.IsShown("Canvas/PrivacyPanel"));
    EXPECT_TRUE(PrivacyStored()) << "stored when shown, before it is acknowledged";
    // All 1200 frames have to pass without a scene change, so this also proves that the splash
    // timer does not run out behind the open notice.
    EXPECT_EQ(FramesUntilMainMenu(), -1) << "the notice waits for the player";
  }
}

TEST_F(Dunrik_SplashScreenTest, LaterRunsSkipWhatWasAnsweredBefore) {
  harness.Game().Start();
  harness.Game().Frame();
  Click("Canvas/ConsentPanel/Accept");
  // Closed while the notice is up: the next run goes straight on.
  harness.Relaunch();
  harness.Game().Start();
  harness.Game().Frame();
  EXPECT_FALSE(harness.IsShown("Canvas/ConsentPanel"));
  EXPECT_FALSE(harness.IsShown("Canvas/PrivacyPanel"));
  EXPECT_TRUE(ads::AdsPackage::Instance().IsInitialized());
  const float wait = Splash().WaitTime;
  // The count starts after the one frame above, so a WaitTime of 5 would need exactly 5 * 60 = 300
  // further frames.
  EXPECT_EQ(FramesUntilMainMenu(), static_cast<int>(wait * kFramesPerSecond))
      << "WaitTime seconds after the start";
}

TEST_F(Dunrik_SplashScreenTest, ConsentFromAnEarlierRunStillShowsTheNoticeOnce) {
  // A refusal is recorded here to show that it counts as an answer just as acceptance does: the
  // panel stays away after the relaunch.
  ads::AdsPackage::Instance().RecordConsent(false);
  harness.Relaunch();
  harness.Game().Start();
  harness.Game().Frame();
  EXPECT_FALSE(harness.IsShown("Canvas/ConsentPanel"));
  EXPECT_TRUE(harness.IsShown("Canvas/PrivacyPanel"));
}

TEST_F(Dunrik_SplashScreenTest, TimeOnTheNoticeCountsAgainstTheSplashTime) {
  struct Case {
    float waitTime;
    double secondsOnNotice;
    int framesAfterContinue;
  };
  // 2 s on a 5 s splash leaves about 3 s; longer than the splash hands over next frame.
  const Case cases[] = {{5.0f, 2.0, 3 * kFramesPerSecond - 1}, {3.0f, 4.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.waitTime);
    std::filesystem::remove_all(harness.SavePath().parent_path());
    harness.Relaunch();
    ads::AdsPackage::Instance().RecordConsent(true);
    harness.Game().Start();
    // The component exists only once Start has loaded the scene, and the first frame has not run
    // yet, so the new time covers the whole splash.
    Splash().WaitTime = c.waitTime;
    harness.Game().Frame();
    ASSERT_TRUE(harness.IsShown("Canvas/PrivacyPanel"));
    harness.Game().Wait(c.secondsOnNotice);
    Click("Canvas/PrivacyPanel/ReadPrivacy");
    // Expecting one address in both passes relies on the relaunch leaving this list empty.
    EXPECT_EQ(harness.Engine().App().OpenedUrls().size(), 1u);
    Click("Canvas/PrivacyPanel/Continue");
    EXPECT_FALSE(harness.IsShown("Canvas/PrivacyPanel"));
    // In the first case the opening frame and 2 s on the notice use about 121 of 300 frames, which
    // leaves 179. In the second, 4 s exceed the 3 s splash, so the next frame hands over. The
    // tolerance of 1 still rejects -1, which is 2 away from 1.
    EXPECT_NEAR(FramesUntilMainMenu(), c.framesAfterContinue, 1);
  }
}

TEST_F(Dunrik_SplashScreenTest, ANoticePageTheDeviceCannotOpenIsToldWithItsAddress) {
  harness.Game().Start();
  harness.Game().Frame();
  Click("Canvas/ConsentPanel/Accept");
  engine::Application& app = harness.Engine().App();
  app.SetUrlOpener([&app](const std::string& url) { app.ReportOpenFailed(url); });
  Click("Canvas/PrivacyPanel/ReadPrivacy");
  harness.Game().Frame();
  // A failed opening is listed too. This has to be an ASSERT because back() below needs a list
  // that is not empty.
  ASSERT_EQ(app.OpenedUrls().size(), 1u);
  EXPECT_TRUE(harness.IsShown("Canvas/MessagePopup"));
  EXPECT_EQ(harness.TextAt("Canvas/MessagePopup/Message"),
            "No web browser could open the page. Its address is:\n" + app.OpenedUrls().back());
  Click("Canvas/MessagePopup/Close");
  EXPECT_TRUE(harness.IsShown("Canvas/PrivacyPanel")) << "the notice is still there to read";
}

TEST_F(Dunrik_SplashScreenTest, StartUpSetsTheClockAndDeviceState) {
  // Both values are first set to the opposite of what is expected, so the checks cannot pass on
  // defaults.
  harness.Engine().Time().SetTimeScale(0.0);
  harness.Engine().Audio().SetPaused(true);
  harness.Game().Start();
  harness.Game().Frame();
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 1.0);
  EXPECT_FALSE(harness.Engine().Audio().IsPaused());
  EXPECT_TRUE(harness.Engine().App().ScreenNeverSleeps());
  harness.Engine().Input().SetKey(engine::Key::Back, true);
  harness.Game().Frame();
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "SplashScreen") << "no back-key handling";
}

}  // namespace
