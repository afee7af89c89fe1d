// Rewarded-video offers on a screen built in code over the shipped resources: test mode granting
// at once, a video watched to the end or closed early, the offers held while a video is on
// screen, an offer made while a video plays, the offer while no video is ready, and a reward
// started by a name.
#include "economy/Dunrik_RewardedItems.h"

#include <string>

#include <gtest/gtest.h>

#include "core/Dunrik_InventoryManager.h"
#include "core/GameManager.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "tests/fixtures/GameHarness.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;

constexpr std::string_view kCoinsButton = "Coins50";
constexpr std::string_view kDoubleButton = "Double";

class Dunrik_RewardedItemsTest : public ::testing::Test {
 protected:
  // A screen with a 50-coin reward and a reward named "Double" that only runs its action, each
  // on its own labelled button, and a hidden message pop-up. The screen starts in the first
  // frame, after the test has set TestMode.
  Dunrik_RewardedItemsTest() {
    // This screen is not the main menu, so the game's start-up is run by hand on the next line,
    // before the tests use the inventory.
    harness.Game().Start("PlayerSelection");
    GameManager::Instance().InitializeGame(harness.Engine());
    engine::Engine& engine = harness.Engine();
    SceneObject& popUp = engine.CreateObject("PopUp");
    SceneObject& line = engine.CreateObject("Message", &popUp);
    // Hidden from the start, so a visible pop-up means that a reward or a refusal has raised it.
    popUp.SetActive(false);
    rewards = &engine.CreateObject("Rewards").AddComponent<Dunrik_RewardedItems>();
    rewards->message = {line.Ref(), &line.AddComponent<engine::Text>()};
    InventoryRewards coins;
    coins.item = Items::Coins;
    coins.amount = 50;
    coins.message = "50 coins for you";
    coins.rewardButton = Offer(kCoinsButton, "Get 50 coins");
    // Both rewards add to the same counter, so it tells how many ran but not which; the pop-up's
    // text and the coins tell them apart.
    coins.AfterReward.AddAction([this] { ++actions; });
    rewards->inventoryRewards.push_back(std::move(coins));
    OtherRewards doubled;
    doubled.name = "Double";
    doubled.message = "Doubled!";
    doubled.rewardButton = Offer(kDoubleButton, "Double coins");
    doubled.AfterReward.AddAction([this] { ++actions; });
    rewards->otherRewards.push_back(std::move(doubled));
    ads::AdsPackage::Instance().Initialize();
  }

  // Created without a parent, so the name alone is the button's path. The label given here is the
  // one that must come back after a spell without a video.
  engine::ObjectRef Offer(std::string_view name, const std::string& label) {
    SceneObject& button = harness.Engine().CreateObject(std::string(name));
    button.AddComponent<engine::Button>();
    button.AddComponent<engine::Text>().SetText(label);
    return button.Ref();
  }
  int Coins() { return Dunrik_InventoryManager::Instance()->Coins(); }
  std::string PopUp() {
    // A hidden pop-up gets a text of its own, so one comparison covers both whether it is shown
    // and what it says, and an old message left in a hidden pop-up is not mistaken for a new one.
    return harness.IsShown("PopUp") ? harness.TextAt("PopUp/Message") : "(no pop-up)";
  }
  bool Interactable(std::string_view button) {
    return harness.Engine().FindByPath(button)->GetComponent<engine::Button>()->interactable;
  }

  GameHarness harness;
  Dunrik_RewardedItems* rewards = nullptr;
  int actions = 0;
};

// TestMode is not set here, so this also relies on its being on by default; the other tests switch
// it off before their first frame.
TEST_F(Dunrik_RewardedItemsTest, TestModeGrantsAtOnceWithoutAVideo) {
  harness.Game().Frame();
  const int coins = Coins();
  ASSERT_EQ(harness.Game().Click(kCoinsButton), "");
  EXPECT_EQ(Coins(), coins + 50);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(PopUp(), "50 coins for you");
  EXPECT_EQ(ads::AdsPackage::Instance().RewardedShown(), 0);
  EXPECT_EQ(rewards->currentReward(), nullptr);
}

TEST_F(Dunrik_RewardedItemsTest, OnlyAVideoWatchedToTheEndGrantsItsReward) {
  struct Case {
    std::string_view button;
    bool watched;
    int coins;  // paid
    int actions;
    std::string popUp;
    const char* line;
  };
  // The "Double" row pays 0 coins yet runs its action once, while a coin video closed early does
  // neither and raises no message.
  const Case cases[] = {
      {kCoinsButton, true, 50, 1, "50 coins for you",
       "Closed rewarded from: House -> Completed True"},
      {kCoinsButton, false, 0, 0, "(no pop-up)", "Closed rewarded from: House -> Completed False"},
      {kDoubleButton, true, 0, 1, "Doubled!", "Closed rewarded from: House -> Completed True"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << (c.watched ? " watched" : " closed early"));
    // All cases share one screen, so the pop-up and the counter are cleared by hand, and the coins
    // are read anew because an earlier case may have paid. The frame lets the buttons return after
    // the last video; without it the next click could be refused.
    harness.Engine().FindByPath("PopUp")->SetActive(false);
    actions = 0;
    rewards->TestMode = false;
    harness.Game().Frame();
    const int coins = Coins();
    ASSERT_EQ(harness.Game().Click(c.button), "");
    ads::AdsPackage& ads = ads::AdsPackage::Instance();
    ASSERT_TRUE(ads.IsRewardedOnScreen());
    EXPECT_NE(rewards->currentReward(), nullptr);
    EXPECT_EQ(Coins(), coins) << "nothing before the video closes";

    // Started only after the click, so the lines found below come from the closing of the video.
    engine::ScopedLogCapture log;
    ads.FinishRewarded(c.watched);
    EXPECT_EQ(Coins(), coins + c.coins);
    // The first entry of the save holds the coins. No frame is run after FinishRewarded, so the
    // payment has to reach the file within that call.
    EXPECT_EQ(harness.SaveFile()["items"][0]["Amount"], coins + c.coins) << "saved at once";
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(PopUp(), c.popUp);
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.line));
    EXPECT_EQ(log.Contains(LogLevel::Info, "Rewarded Video Completed !"), c.watched);
  }
}

TEST_F(Dunrik_RewardedItemsTest, NoRewardCanBeStartedWhileAVideoIsOnScreen) {
  rewards->TestMode = false;
  harness.Game().Frame();
  const int coins = Coins();
  ASSERT_EQ(harness.Game().Click(kCoinsButton), "");
  // No frame has run since the click, so the press itself must hold both buttons; waiting for the
  // next frame's update would leave room for a second press.
  for (std::string_view button : {kCoinsButton, kDoubleButton}) {
    EXPECT_FALSE(Interactable(button)) << button << " held in the frame the video was shown";
  }
  harness.Game().Frames(3);
  EXPECT_FALSE(Interactable(kDoubleButton));
  EXPECT_EQ(harness.TextAt(kCoinsButton), "Get 50 coins") << "the offer keeps its label";
  ads::AdsPackage::Instance().FinishRewarded(true);
  EXPECT_EQ(Coins(), coins + 50);
  EXPECT_EQ(actions, 1) << "one video, one reward";
  // The reward was paid inside FinishRewarded, but the buttons are looked at only after a frame,
  // in which the screen can offer them again.
  harness.Game().Frame();
  EXPECT_TRUE(Interactable(kCoinsButton)) << "offered again once the video has closed";
  EXPECT_TRUE(Interactable(kDoubleButton));
}

TEST_F(Dunrik_RewardedItemsTest, AnOfferMadeWhileAVideoPlaysLeavesThatVideosRewardInPlace) {
  rewards->TestMode = false;
  harness.Game().Frame();
  const int coins = Coins();
  ASSERT_EQ(harness.Game().Click(kCoinsButton), "");
  EXPECT_FALSE(Interactable(kCoinsButton)) << "from the press on";
  EXPECT_FALSE(Interactable(kDoubleButton));
  // Asking by name goes round the held buttons. If this call replaced the current reward, the
  // close below would say "Doubled!" and pay no coins.
  rewards->ShowRewardedVideo("Double");
  EXPECT_EQ(PopUp(), "(no pop-up)") << "no refusal of a video already up";

  ads::AdsPackage::Instance().FinishRewarded(true);
  EXPECT_EQ(Coins(), coins + 50) << "the reward watched for";
  EXPECT_EQ(actions, 1) << "and only that one";
  EXPECT_EQ(PopUp(), "50 coins for you");
  // One video in all: the second request neither opened another nor waited in line for the first
  // to close.
  EXPECT_EQ(ads::AdsPackage::Instance().RewardedShown(), 1);
}

TEST_F(Dunrik_RewardedItemsTest, WithoutAVideoTheOfferCannotBeTakenAndSaysSo) {
  rewards->TestMode = false;
  // Set before the first frame, so the buttons are already held and relabelled when first looked
  // at.
  ads::AdsPackage::Instance().SetRewardedReady(false);
  harness.Game().Frame();
  for (std::string_view button : {kCoinsButton, kDoubleButton}) {
    EXPECT_FALSE(Interactable(button)) << button;
    EXPECT_EQ(harness.TextAt(button), "Ad Not Available !");
  }
  const int coins = Coins();
  rewards->ShowRewardedVideo("Double");
  EXPECT_EQ(PopUp(), "Ad Not Available !");
  // A refused request must leave no reward pending, or a later video could pay for it.
  EXPECT_EQ(rewards->currentReward(), nullptr);
  EXPECT_EQ(actions, 0);
  EXPECT_EQ(Coins(), coins);

  ads::AdsPackage::Instance().SetRewardedReady(true);
  harness.Game().Frame();
  EXPECT_TRUE(Interactable(kDoubleButton));
  // The refusal text had replaced both labels, so each button's own wording must have been kept to
  // be put back.
  EXPECT_EQ(harness.TextAt(kCoinsButton), "Get 50 coins");
  EXPECT_EQ(harness.TextAt(kDoubleButton), "Double coins");
  // The refusal above left the pop-up open. It is hidden so that the last check can show that an
  // unknown name raises no message, even with a video ready.
  harness.Engine().FindByPath("PopUp")->SetActive(false);
  rewards->ShowRewardedVideo("Triple");
  EXPECT_FALSE(ads::AdsPackage::Instance().IsRewardedOnScreen()) << "no reward of that name";
  EXPECT_EQ(PopUp(), "(no pop-up)");
}

}  // namespace
