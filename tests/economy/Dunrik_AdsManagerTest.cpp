/*
 * Drives the static calls of Dunrik_AdsManager and reads the result from the AdsPackage instance
 * behind them, together with the log. That instance is shared by the whole process, so the fixture
 * resets it around each test and the looped tests reset it again for each case. Whatever a case
 * sets on the package, such as whether an interstitial is ready, has to follow the reset and come
 * before the call under test. The last test adds an engine and follows its clock and audio from
 * the opening of an advertisement to its close.
 */
#include "economy/Dunrik_AdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdsPackage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

using ads::AdsPackage;
using engine::LogLevel;
using engine::LogLine;

class Dunrik_AdsManagerTest : public ::testing::Test {
 protected:
  Dunrik_AdsManagerTest() { AdsPackage::ResetInstance(); }
  ~Dunrik_AdsManagerTest() override { AdsPackage::ResetInstance(); }

  TempDataDir dir_;
};

TEST_F(Dunrik_AdsManagerTest, InterstitialBeforeInitialisationInitialisesThenShowsOnlyIfReady) {
  const struct {
    std::string placement;
    bool ready;
    int expectedShown;
  } cases[] = {
      {"Loading Screen", true, 1},
      {"Loading Screen", false, 0},
      {"Game Play - Level : 3", true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placement + (c.ready ? " ready" : " not ready"));
    // A fresh package is not initialised, so IsInitialized() below can only be the doing of
    // ShowInterstitial, and the count of shown interstitials starts from 0.
    AdsPackage::ResetInstance();
    AdsPackage::Instance().SetInterstitialReady(c.ready);

    engine::ScopedLogCapture log;
    Dunrik_AdsManager::ShowInterstitial(c.placement);
    const AdsPackage& package = AdsPackage::Instance();
    EXPECT_TRUE(package.IsInitialized());
    EXPECT_EQ(package.InterstitialsShown(), c.expectedShown);
    // The placement line is all that is logged, shown or not.
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Info, "Init Ad:---- " + c.placement}}));
  }
}

TEST_F(Dunrik_AdsManagerTest, BannerBeforeInitialisationInitialisesThenShowsSmartBanner) {
  using Position = Dunrik_AdsManager::BannerPosition;
  // The manager has a position type of its own, so both values are checked against the package's
  // to catch a swapped mapping.
  const struct {
    Position asked;
    ads::BannerPosition shown;
  } cases[] = {{Position::Top, ads::BannerPosition::Top},
               {Position::Bottom, ads::BannerPosition::Bottom}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.asked));
    AdsPackage::ResetInstance();

    engine::ScopedLogCapture log;
    Dunrik_AdsManager::ShowBanner(c.asked);
    const AdsPackage& package = AdsPackage::Instance();
    EXPECT_TRUE(package.IsInitialized());
    EXPECT_TRUE(package.IsBannerShown());
    EXPECT_EQ(package.GetBannerPosition(), c.shown);
    EXPECT_EQ(package.GetBannerKind(), ads::BannerKind::Smart);
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST_F(Dunrik_AdsManagerTest, HideBannerHidesWithoutInitialising) {
  Dunrik_AdsManager::ShowBanner(Dunrik_AdsManager::BannerPosition::Top);
  Dunrik_AdsManager::HideBanner();
  EXPECT_FALSE(AdsPackage::Instance().IsBannerShown());

  // The ShowBanner call above has initialised the package; only a fresh one can show that hiding
  // alone leaves it uninitialised.
  AdsPackage::ResetInstance();
  Dunrik_AdsManager::HideBanner();
  EXPECT_FALSE(AdsPackage::Instance().IsInitialized());
}

TEST_F(Dunrik_AdsManagerTest, TheGameStandsStillBehindAFullScreenAdvertisement) {
  struct Case {
    const char* name;
    bool rewarded;
    bool pausedBefore;  // the game paused itself first (time scale 0, audio paused)
    bool screenStarts;  // a new screen starts behind it and sets the clock running
    double scaleAfter;
    bool audioPausedAfter;
  };
  // What returns at the close is the game's latest wish: a running game runs on and a paused one
  // stays paused. In the third row the game was paused, but the new screen asked for 1.0
  // meanwhile, so 1.0 wins over the 0.0 from before.
  const Case cases[] = {
      {"an interstitial over a running game", false, false, false, 1.0, false},
      {"a rewarded video over a paused game", true, true, false, 0.0, true},
      {"a new screen starts behind it", false, true, true, 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsPackage::ResetInstance();
    EngineFixture fixture;
    engine::Engine& engine = fixture.Engine();
    Dunrik_AdsManager::Initialize();
    Dunrik_AdsManager::HoldGameDuringFullScreen(engine);
    engine.Time().SetTimeScale(c.pausedBefore ? 0.0 : 1.0);
    engine.Audio().SetPaused(c.pausedBefore);
    fixture.Frame();
    if (c.rewarded) {
      Dunrik_AdsManager::ShowRewarded([](bool, std::string) {});
    } else {
      Dunrik_AdsManager::ShowInterstitial("Loading Screen");
    }
    if (c.screenStarts) {
      // Set while the advertisement is up, this must not start the game: the scale still has to
      // read 0.0 during the 60 frames and becomes 1.0 only at the close.
      engine.Time().SetTimeScale(1.0);
      engine.Audio().SetPaused(false);
    }
    const engine::GameSeconds shownAt = engine.Time().Now();
    fixture.Frames(60);
    EXPECT_EQ(engine.Time().TimeScale(), 0.0);
    EXPECT_TRUE(engine.Audio().IsPaused());
    EXPECT_EQ(engine.Time().Now(), shownAt);

    // The advertisement is moved on through the package's own Advance(), as the engine's clock is
    // standing still.
    AdsPackage& package = AdsPackage::Instance();
    // Past the interstitial's countdown, short of the video's end.
    for (int step = 0; step < 16; ++step) {
      package.Advance(AdsPackage::kLongestStep);
    }
    ASSERT_TRUE(package.Close());
    EXPECT_EQ(engine.Time().TimeScale(), c.scaleAfter);
    EXPECT_EQ(engine.Audio().IsPaused(), c.audioPausedAfter);
  }
}

}  // namespace
