/*
 * Exercises the ads package through its one shared instance: the consent kept in a file, the
 * full-screen advertisements and the banner. The instance is reset around each test, and within a
 * test a further reset stands for a new start of the game. The package's time moves only when a
 * test advances it, so video lengths, countdowns and the interval between interstitials are played
 * out in small steps. Callback calls and log lines are collected and compared, which checks their
 * number as well as their content.
 */
#include "platform/ads/AdsPackage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

using ads::AdsPackage;
using ads::Consent;
using engine::LogLevel;

// One call of a rewarded callback. Comparing whole lists of these checks the number and order of
// the calls along with their values.
struct Closed {
  bool completed;
  std::string advertiser;

  bool operator==(const Closed&) const = default;
};

class AdsPackageTest : public ::testing::Test {
 protected:
  AdsPackageTest() { AdsPackage::ResetInstance(); }
  // This body runs before the members are destroyed, so the instance is dropped while the test's
  // data directory still exists.
  ~AdsPackageTest() override { AdsPackage::ResetInstance(); }

  // A new run: the instance is created afresh and reads the consent file.
  static AdsPackage& NewRun() {
    // The old instance is replaced here, so a reference taken before this call must not be used
    // after it.
    AdsPackage::ResetInstance();
    return AdsPackage::Instance();
  }

  // Initialises the instance as it stands, without a reset, so whatever it has already read or
  // been told remains.
  static AdsPackage& Ready() {
    AdsPackage& package = AdsPackage::Instance();
    package.Initialize();
    return package;
  }

  // Frames of 1/60 s of real time for the seconds given.
  static void Play(double seconds) {
    // The last step may carry the time up to a frame past the seconds asked for, so callers keep a
    // margin of a tenth of a second or more around a limit that matters.
    for (double t = 0.0; t < seconds; t += kFrame.value) {
      AdsPackage::Instance().Advance(kFrame);
    }
  }
  static constexpr engine::RealSeconds kFrame{1.0 / 60.0};

  // A callback that records every call it receives.
  ads::RewardedCallback Recorder(std::vector<Closed>& calls) {
    // The lambda keeps a reference to the list, and the call may come much later from Advance, so
    // the list must outlive the video.
    return [&calls](bool completed, std::string advertiser) {
      calls.push_back({completed, std::move(advertiser)});
    };
  }

  std::filesystem::path ConsentPath() const {
    return dir_.GameDir() / AdsPackage::kConsentFileName;
  }

  void WriteConsentFile(const std::string& bytes) const {
    std::filesystem::create_directories(dir_.GameDir());
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before a new run reads it.
    std::ofstream(ConsentPath(), std::ios::binary) << bytes;
  }

  // Files beside the consent file whose names start with its name followed by ".corrupt".
  std::vector<std::filesystem::path> SetAsideFiles() const {
    std::vector<std::filesystem::path> found;
    const std::string prefix = std::string(AdsPackage::kConsentFileName) + ".corrupt";
    // Iterating a directory that does not exist throws, so the data directory must have been
    // created first, as WriteConsentFile does.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.GameDir())) {
      if (entry.path().filename().string().starts_with(prefix)) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TempDataDir dir_;
  // Keeps refusal warnings out of the test output; tests that check lines open their own.
  engine::ScopedLogCapture quiet_;
};

TEST_F(AdsPackageTest, ConsentPersistsAcrossRunsAndInitialisationDoesNot) {
  engine::ScopedLogCapture log;
  // With no file yet the consent is simply not set; the check at the end of the test shows that
  // this is not logged as an error.
  EXPECT_FALSE(NewRun().IsConsentRecorded());
  EXPECT_EQ(AdsPackage::Instance().GetConsent(), Consent::NotSet);

  const struct {
    bool accept;
    Consent expected;
  } answers[] = {{true, Consent::Accepted}, {false, Consent::Denied}, {true, Consent::Accepted}};
  // Each answer is read back by a new run. The order accept, deny, accept shows that a later
  // answer replaces an earlier one in both directions.
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.accept);
    Ready().RecordConsent(answer.accept);
    AdsPackage& next = NewRun();
    EXPECT_TRUE(next.IsConsentRecorded());
    EXPECT_EQ(next.GetConsent(), answer.expected);
    EXPECT_FALSE(next.IsInitialized());
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdsPackageTest, UnusableConsentFileIsSetAsideAndConsentIsNotSet) {
  // Each entry is unusable in its own way: nothing to parse, a missing closing brace, an array at
  // the top, no answer, a number as the answer, the wrong letter case, and an unknown answer over
  // 5000 bytes long.
  const std::string cases[] = {
      "",
      "{\"consent\": \"Accepted\"",
      "[\"Accepted\"]",
      "{}",
      "{\"consent\": 1}",
      "{\"consent\": \"accepted\"}",
      "{\"consent\": \"" + std::string(5000, 'A') + "\"}",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes.substr(0, 40));
    // The case before left a set-aside file and a new consent file behind; the directory is
    // cleared so that exactly one set-aside file can be expected.
    std::filesystem::remove_all(dir_.GameDir());
    WriteConsentFile(bytes);

    engine::ScopedLogCapture log;
    AdsPackage& package = NewRun();
    EXPECT_EQ(package.GetConsent(), Consent::NotSet);
    // This check stops the test when it fails, because the lines after it read the first log
    // entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("the file was set aside as"), std::string::npos)
        << log.Lines()[0].text;

    EXPECT_FALSE(std::filesystem::exists(ConsentPath()));
    const std::vector<std::filesystem::path> aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The file is moved aside with its bytes unchanged, not deleted, so its content can still be
    // looked at.
    EXPECT_EQ(ReadFile(aside[0]), bytes);

    // A fresh answer replaces the bad file.
    package.RecordConsent(false);
    EXPECT_EQ(NewRun().GetConsent(), Consent::Denied);
  }
}

// The file may hold anything, a forged log line included: the error says where and why only.
TEST_F(AdsPackageTest, AnUnusableConsentFileIsReportedWithoutItsText) {
  // In the first entry the opening brace, the quoted key, the colon and the space take 12 bytes,
  // so the bad value begins at byte 13. In the second, JSON turns the escape into a real line
  // break, which would start a line of its own if the value were logged.
  const struct {
    const char* bytes;
    const char* reason;
  } cases[] = {
      {R"({"consent": FORGED})",
       " is not valid JSON at byte 13: syntax error while parsing value - invalid literal;"},
      {"{\"consent\": \"FORGED\\n[error] forged\"}", " holds an unknown consent;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::filesystem::remove_all(dir_.GameDir());
    WriteConsentFile(c.bytes);
    engine::ScopedLogCapture log;
    EXPECT_EQ(NewRun().GetConsent(), Consent::NotSet);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].text.find("FORGED"), std::string::npos) << log.Lines()[0].text;
  }
}

TEST_F(AdsPackageTest, FailedConsentWriteLogsAndKeepsTheAnswerForThisRun) {
  // A plain file where the data directory should be makes every write fail.
  std::ofstream(dir_.GameDir()) << "not a directory";
  AdsPackage& package = NewRun();

  // Opened only after the new run has tried to read its file, so the single line expected below is
  // the one from the failed write.
  engine::ScopedLogCapture log;
  package.RecordConsent(true);
  EXPECT_EQ(package.GetConsent(), Consent::Accepted);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(ReadFile(dir_.GameDir()), "not a directory");
}

TEST_F(AdsPackageTest, RewardedCallbackIsCalledExactlyOnce) {
  // The callback reports true only when the package is initialised, a video is ready and it was
  // watched to the end; with any one of these missing it reports false.
  const struct {
    const char* name;
    bool initialise;
    bool ready;
    bool watchedToEnd;
    bool expectedCompleted;
  } cases[] = {
      {"watched to the end", true, true, true, true},
      {"closed early", true, true, false, false},
      {"not ready", true, false, true, false},
      {"not initialised", false, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AdsPackage& package = NewRun();
    if (c.initialise) {
      package.Initialize();
    }
    package.SetRewardedReady(c.ready);
    EXPECT_EQ(package.IsRewardedReady(), c.initialise && c.ready);

    std::vector<Closed> calls;
    package.ShowRewarded(Recorder(calls));
    package.FinishRewarded(c.watchedToEnd);
    package.FinishRewarded(true);
    // Where a video was shown, the first finish ends it and the second, though it says watched,
    // must change nothing. Where it was refused, the callback has already had its false from
    // ShowRewarded, and both finishes come too late.
    EXPECT_EQ(calls, (std::vector<Closed>{{c.expectedCompleted, "House"}}));
    EXPECT_FALSE(package.IsRewardedOnScreen());
  }
}

TEST_F(AdsPackageTest, SecondRewardedRequestWhileOneIsOnScreenIsRefusedAtOnce) {
  AdsPackage& package = Ready();
  std::vector<Closed> first;
  std::vector<Closed> second;
  package.ShowRewarded(Recorder(first));
  EXPECT_FALSE(package.IsRewardedReady());

  package.ShowRewarded(Recorder(second));
  // The refusal reaches the second callback within the ShowRewarded call itself, with no frame in
  // between, while the first video stays on screen with its callback still waiting.
  EXPECT_EQ(second, (std::vector<Closed>{{false, "House"}}));
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(package.IsRewardedOnScreen());

  package.FinishRewarded(true);
  EXPECT_EQ(first, (std::vector<Closed>{{true, "House"}}));
  EXPECT_EQ(second.size(), 1u);
}

TEST_F(AdsPackageTest, CallbackMayStartTheNextVideo) {
  AdsPackage& package = Ready();
  std::vector<Closed> first;
  std::vector<Closed> second;
  package.ShowRewarded([&](bool completed, std::string advertiser) {
    first.push_back({completed, advertiser});
    // This succeeds only if the finished video has already left the screen when its callback runs.
    // FinishRewarded must also not clear its state after the callback, or it would wipe out the
    // video just started.
    AdsPackage::Instance().ShowRewarded(Recorder(second));
  });

  package.FinishRewarded(true);
  EXPECT_TRUE(package.IsRewardedOnScreen());
  EXPECT_TRUE(second.empty());

  package.FinishRewarded(false);
  EXPECT_EQ(first, (std::vector<Closed>{{true, "House"}}));
  EXPECT_EQ(second, (std::vector<Closed>{{false, "House"}}));
  EXPECT_FALSE(package.IsRewardedOnScreen());
}

TEST_F(AdsPackageTest, ShowingBeforeInitialisationIsRefused) {
  AdsPackage& package = NewRun();
  EXPECT_FALSE(package.IsInterstitialReady());
  EXPECT_FALSE(package.IsRewardedReady());

  engine::ScopedLogCapture log;
  package.ShowInterstitial();
  package.ShowBanner(ads::BannerPosition::Top, ads::BannerKind::Smart);
  EXPECT_FALSE(package.IsInterstitialOnScreen());
  EXPECT_EQ(package.InterstitialsShown(), 0);
  EXPECT_FALSE(package.IsBannerShown());
  // Each refused call logs one warning that gives its reason, and the refused interstitial is not
  // counted as shown.
  EXPECT_EQ(
      log.Count(LogLevel::Warning, "Ads interstitial refused: the package is not initialised"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Ads banner refused: the package is not initialised"), 1);
}

TEST_F(AdsPackageTest, InterstitialStaysOnScreenUntilClosedAndBlocksOtherFullScreenAds) {
  AdsPackage& package = Ready();
  package.ShowInterstitial();
  EXPECT_TRUE(package.IsInterstitialOnScreen());
  EXPECT_FALSE(package.IsInterstitialReady());
  EXPECT_FALSE(package.IsRewardedReady());

  std::vector<Closed> calls;
  package.ShowRewarded(Recorder(calls));
  EXPECT_EQ(calls, (std::vector<Closed>{{false, "House"}}));

  package.CloseInterstitial();
  // Without this stretch of play the second interstitial would be refused for coming too soon
  // after the first.
  Play(AdsPackage::kInterstitialInterval.value);
  package.ShowInterstitial();
  EXPECT_EQ(package.InterstitialsShown(), 2);

  package.CloseInterstitial();
  // The interval is played out again, so the lack of a ready advertisement is the only reason left
  // for the refusal below.
  Play(AdsPackage::kInterstitialInterval.value);
  package.SetInterstitialReady(false);
  package.ShowInterstitial();
  EXPECT_FALSE(package.IsInterstitialOnScreen());
  EXPECT_EQ(package.InterstitialsShown(), 2);
}

TEST_F(AdsPackageTest, TheListenerHearsEveryFullScreenAdvertisementComeAndGo) {
  AdsPackage& package = Ready();
  std::vector<std::string> heard;
  package.SetFullScreenListener([&heard, &package](bool onScreen) {
    // Each entry also compares the package's own state with what the listener is told; a listener
    // called before the state changes would add "(stale)" and fail the comparison at the end.
    heard.push_back(std::string(onScreen ? "on" : "off") +
                    (package.IsFullScreenShown() == onScreen ? "" : " (stale)"));
  });
  package.ShowInterstitial();
  package.ShowInterstitial();  // refused: one is on screen
  // A tenth of a second beyond the countdown, so that Close is accepted.
  Play(AdsPackage::kInterstitialCountdown.value + 0.1);
  EXPECT_TRUE(package.Close());
  package.CloseInterstitial();  // nothing on screen
  package.ShowRewarded([&heard](bool, std::string) { heard.push_back("reward"); });
  Play(AdsPackage::kRewardedLength.value + 0.1);
  package.ShowRewarded([](bool, std::string) {});
  EXPECT_TRUE(package.Close());
  package.SetRewardedReady(false);
  package.ShowRewarded([](bool, std::string) {});  // refused
  // The interstitial gives the first on and off, the video that plays out gives on, off and then
  // its reward, and the closed video gives the last pair. The refused requests and the close with
  // nothing on screen add no entry, which makes seven.
  EXPECT_EQ(heard, (std::vector<std::string>{"on", "off", "on", "off", "reward", "on", "off"}))
      << "a video leaves the screen before its callback runs";

  package.SetFullScreenListener(nullptr);
  package.ShowInterstitial();
  package.CloseInterstitial();
  EXPECT_EQ(heard.size(), 7u);
}

TEST_F(AdsPackageTest, AVideoPlaysItsLengthAndEndsOnceAsWatched) {
  AdsPackage& package = Ready();
  std::vector<Closed> calls;
  package.ShowRewarded(Recorder(calls));
  Play(AdsPackage::kRewardedLength.value - 0.5);
  EXPECT_TRUE(calls.empty()) << "still playing";
  // The tolerance of 0.02 s is a little more than one frame of 1/60 s, as the steps do not add up
  // to the length exactly.
  EXPECT_NEAR(package.FullScreenPlayed().value, AdsPackage::kRewardedLength.value - 0.5, 0.02);
  Play(1.0);
  EXPECT_EQ(calls, (std::vector<Closed>{{true, "House"}}));
  EXPECT_FALSE(package.IsRewardedOnScreen());
  EXPECT_EQ(package.FullScreenPlayed().value, 0.0);
  // Two more lengths of play after the end show that a finished video does not run on and call
  // back again.
  Play(AdsPackage::kRewardedLength.value * 2);
  EXPECT_FALSE(package.Close()) << "nothing is on screen to close";
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(AdsPackageTest, ClosingAVideoEndsItOnceAsNotWatched) {
  AdsPackage& package = Ready();
  std::vector<Closed> calls;
  package.ShowRewarded(Recorder(calls));
  Play(1.0);
  EXPECT_TRUE(package.CanClose()) << "a video can be closed at any time";
  EXPECT_TRUE(package.Close());
  EXPECT_EQ(calls, (std::vector<Closed>{{false, "House"}}));
  // Playing far past the video's end shows that closing stopped its clock; otherwise a second
  // call, as watched, would arrive here.
  Play(AdsPackage::kRewardedLength.value * 2);
  EXPECT_EQ(calls.size(), 1u) << "its playback ended with it";
}

TEST_F(AdsPackageTest, AVideoStartedByTheCallbackPlaysItsWholeLength) {
  AdsPackage& package = Ready();
  std::vector<Closed> calls;
  package.ShowRewarded([&](bool completed, std::string advertiser) {
    calls.push_back({completed, advertiser});
    // Only the first call starts another video; without this condition every end would start a new
    // one.
    if (calls.size() == 1) {
      AdsPackage::Instance().ShowRewarded(Recorder(calls));
    }
  });
  Play(AdsPackage::kRewardedLength.value + 0.1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(package.IsRewardedOnScreen()) << "the next one is on screen";
  // The second video has already had up to 0.1 s from the step before, so it now stands about 0.4
  // s short of its end. Had it taken over the first one's played time, it would have ended by now.
  Play(AdsPackage::kRewardedLength.value - 0.5);
  EXPECT_EQ(calls.size(), 1u) << "the second video starts from its beginning";
  Play(1.0);
  EXPECT_EQ(calls, (std::vector<Closed>{{true, "House"}, {true, "House"}}));
}

TEST_F(AdsPackageTest, AStalledFrameDoesNotSkipTheVideo) {
  AdsPackage& package = Ready();
  std::vector<Closed> calls;
  package.ShowRewarded(Recorder(calls));
  package.Advance(kFrame);
  package.Advance(engine::RealSeconds{60.0});
  EXPECT_TRUE(calls.empty());
  // After both steps the total is exactly kLongestStep: a stall of 60 s counts for no more than
  // that, and the frame before it is not added on top.
  EXPECT_EQ(package.FullScreenPlayed(), AdsPackage::kLongestStep);
}

TEST_F(AdsPackageTest, EachInterstitialClosesOnlyAfterItsOwnCountdown) {
  AdsPackage& package = Ready();
  // The second showing must count down from the start again; a countdown left over from the first
  // would let it close at once.
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    package.ShowInterstitial();
    Play(AdsPackage::kInterstitialCountdown.value - 0.5);
    EXPECT_FALSE(package.CanClose());
    EXPECT_FALSE(package.Close());
    EXPECT_TRUE(package.IsInterstitialOnScreen()) << "the countdown is still running";
    Play(1.0);
    EXPECT_TRUE(package.Close());
    EXPECT_FALSE(package.IsInterstitialOnScreen());
    // The interval runs from the close, so it is played out here to let the next showing through.
    Play(AdsPackage::kInterstitialInterval.value);
  }
}

TEST_F(AdsPackageTest, AtMostOneInterstitialPerIntervalOfPlayAndTheFirstAtOnce) {
  AdsPackage& package = Ready();
  EXPECT_TRUE(package.IsInterstitialReady()) << "the first of a run is never held back";
  package.ShowInterstitial();
  // A whole interval passes with the interstitial still open. If that counted as play, the next
  // one would be ready as soon as this one closed.
  Play(AdsPackage::kInterstitialInterval.value);
  EXPECT_TRUE(package.IsInterstitialOnScreen()) << "its own time on screen is no play";
  package.CloseInterstitial();

  engine::ScopedLogCapture log;
  // This brings the play since the close to 89 of the 90 s, so the next interstitial is still
  // refused.
  Play(AdsPackage::kInterstitialInterval.value - 1.0);
  EXPECT_FALSE(package.IsInterstitialReady());
  package.ShowInterstitial();
  EXPECT_EQ(package.InterstitialsShown(), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Ads interstitial refused: the last one left the screen "
                      "less than 90 s of play ago"),
            1);
  std::vector<Closed> calls;
  package.ShowRewarded(Recorder(calls));
  EXPECT_TRUE(package.IsRewardedOnScreen()) << "a video the player asks for is not capped";
  // The video's own length is not counted, and only the 0.1 s after its end may add to the 89 s,
  // so the interval is still not over.
  Play(AdsPackage::kRewardedLength.value + 0.1);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(package.IsInterstitialReady()) << "nor is the video's time play";

  // One more second takes the play to about 90.1 s, just past the interval.
  Play(1.0);
  EXPECT_TRUE(package.IsInterstitialReady());
  package.ShowInterstitial();
  EXPECT_EQ(package.InterstitialsShown(), 2);
}

TEST_F(AdsPackageTest, BannerStaysUntilHiddenAndMovesWhenShownAgain) {
  AdsPackage& package = Ready();
  package.ShowBanner(ads::BannerPosition::Top, ads::BannerKind::Smart);
  package.ShowBanner(ads::BannerPosition::Bottom, ads::BannerKind::Standard);
  EXPECT_TRUE(package.IsBannerShown());
  // Showing the banner again without hiding it replaces both its position and its kind with those
  // of the last call.
  EXPECT_EQ(package.GetBannerPosition(), ads::BannerPosition::Bottom);
  EXPECT_EQ(package.GetBannerKind(), ads::BannerKind::Standard);

  package.HideBanner();
  // One hide is enough after two shows, so the shows are not counted against each other.
  EXPECT_FALSE(package.IsBannerShown());
}

}  // namespace
