// The offer wall of the shipped main menu as a player meets it: offered two seconds after the
// menu opens while a video is ready, a dialog the back key closes, 100 coins only for a video
// watched to the end, its watch control held while the video is on screen, and never again in
// the run once it has paid; a video closed early or the panel closed brings it back at the next
// opening of the menu, and a new run offers it again.
#include "economy/Dunrik_OfferWall.h"

#include <string>

#include <gtest/gtest.h>

#include "core/Dunrik_InventoryManager.h"
#include "core/GameManager.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/Button.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Spotlight.h"
#include "tests/fixtures/GameHarness.h"

namespace {

using engine::LogLevel;

constexpr std::string_view kPanel = "Canvas/OfferWallController/OfferWall";
constexpr std::string_view kWatch = "Canvas/OfferWallController/OfferWall/Watch";
constexpr std::string_view kClose = "Canvas/OfferWallController/OfferWall/Close";
constexpr std::string_view kCoins = "Canvas/CoinBalance/Amount";

class Dunrik_OfferWallTest : public ::testing::Test {
 protected:
  // The menu opened and started; its start runs the game's start-up.
  void OpenMenu() {
    harness.Engine().LoadScene("MainMenu");
    harness.Game().Frame();
  }
  // Opens the menu and waits out the offer wall's two seconds.
  void OpenMenuAndWait() {
    OpenMenu();
    harness.Game().Wait(2.1);
  }
  std::string Click(std::string_view path) { return harness.Game().Click(path); }
  int Coins() { return Dunrik_InventoryManager::Instance()->Coins(); }
  bool WatchInteractable() {
    return harness.Engine().FindByPath(kWatch)->GetComponent<engine::Button>()->interactable;
  }
  ads::AdsPackage& Ads() { return ads::AdsPackage::Instance(); }

  GameHarness harness;
  engine::ScopedLogCapture log;
};

TEST_F(Dunrik_OfferWallTest, OfferedTwoSecondsAfterTheMenuOpensAsADialogTheBackKeyCloses) {
  OpenMenu();
  harness.Game().Wait(1.9);
  EXPECT_FALSE(harness.IsShown(kPanel)) << "not before two seconds";
  harness.Game().Wait(0.2);
  EXPECT_TRUE(harness.IsShown(kPanel));
  EXPECT_TRUE(WatchInteractable());

  harness.PressBack();
  EXPECT_FALSE(harness.IsShown(kPanel)) << "the back key closes it";
  EXPECT_FALSE(harness.IsShown("Canvas/ExitDialogue")) << "and nothing else hears the key";
  harness.Game().Wait(3.0);
  EXPECT_FALSE(harness.IsShown(kPanel)) << "one offer per opening of the menu";

  OpenMenuAndWait();
  EXPECT_TRUE(harness.IsShown(kPanel)) << "unpaid, it comes back at the next opening";
  ASSERT_EQ(Click(kClose), "");
  EXPECT_FALSE(harness.IsShown(kPanel));
  EXPECT_FALSE(GameManager::Instance().SessionAd);
}

TEST_F(Dunrik_OfferWallTest, APanelThePlayerHasOpenIsNeverCoveredTheOfferWaitsForIt) {
  OpenMenu();
  ASSERT_EQ(Click("Canvas/Help"), "");
  harness.Game().Wait(3.0);
  EXPECT_FALSE(harness.IsShown(kPanel)) << "not over Help";
  harness.PressBack();
  harness.Game().Frames(2);
  EXPECT_TRUE(harness.IsShown(kPanel)) << "once Help is closed";
}

TEST(Dunrik_OfferWallTutorialTest, ANewPlayersMenuTutorialIsNeverCoveredByTheOffer) {
  GameHarness newPlayer(GameHarness::Tutorials::New);
  newPlayer.Engine().LoadScene("MainMenu");
  newPlayer.Game().Frame();
  newPlayer.Game().Wait(5.0);
  ASSERT_NE(engine::Spotlight::Topmost(newPlayer.Engine()), nullptr) << "the tutorial is up";
  EXPECT_FALSE(newPlayer.IsShown(kPanel));
}

TEST_F(Dunrik_OfferWallTest, OnlyAVideoWatchedToTheEndPaysAndItPaysOnce) {
  OpenMenuAndWait();
  const int coins = Coins();
  ASSERT_EQ(Click(kWatch), "");
  ASSERT_TRUE(Ads().IsRewardedOnScreen());
  EXPECT_FALSE(WatchInteractable()) << "held from the moment the video is shown";
  harness.Game().Frames(3);
  EXPECT_FALSE(WatchInteractable());
  Dunrik_OfferWall& wall =
      *harness.Engine().FindByPath("Canvas/OfferWallController")->GetComponent<Dunrik_OfferWall>();
  wall.ShowRewardedVideo();
  EXPECT_EQ(Ads().RewardedShown(), 1) << "no second video over the first";

  Ads().FinishRewarded(false);
  harness.Game().Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Closed rewarded from: House -> Completed False"));
  EXPECT_EQ(Coins(), coins) << "a skipped video pays nothing";
  EXPECT_FALSE(GameManager::Instance().SessionAd);
  EXPECT_TRUE(harness.IsShown(kPanel)) << "the offer stays up";
  EXPECT_TRUE(WatchInteractable());

  ASSERT_EQ(Click(kWatch), "");
  Ads().FinishRewarded(true);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Closed rewarded from: House -> Completed True"));
  EXPECT_EQ(Coins(), coins + 100);
  EXPECT_EQ(harness.SaveFile()["items"][0]["Amount"], coins + 100) << "saved at once";
  EXPECT_EQ(harness.TextAt(kCoins), std::to_string(coins + 100)) << "the balance follows";
  EXPECT_TRUE(GameManager::Instance().SessionAd);
  EXPECT_FALSE(Ads().IsBannerShown());
  EXPECT_FALSE(harness.IsShown(kPanel));

  OpenMenuAndWait();
  harness.Game().Wait(3.0);
  EXPECT_FALSE(harness.IsShown(kPanel)) << "paid: not again in this run";
  EXPECT_EQ(Coins(), coins + 100);

  harness.Relaunch();
  harness.Game().Start("MainMenu");
  harness.Game().Frame();
  harness.Game().Wait(2.1);
  EXPECT_TRUE(harness.IsShown(kPanel)) << "a new run offers it again";
}

TEST_F(Dunrik_OfferWallTest, WithoutAVideoReadyTheOfferStaysHidden) {
  OpenMenu();
  Ads().SetRewardedReady(false);
  harness.Game().Wait(2.1);
  EXPECT_FALSE(harness.IsShown(kPanel));
  EXPECT_EQ(log.Count(LogLevel::Info, "Rewarded Video Not Available !"), 1);
  Ads().SetRewardedReady(true);
  harness.Game().Wait(3.0);
  EXPECT_FALSE(harness.IsShown(kPanel)) << "the check is made once per opening";
}

}  // namespace
