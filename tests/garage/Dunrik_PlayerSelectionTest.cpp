// The garage's roster over the shipped scene: what a new player finds, the requirement texts and
// their rules, buying with coins or gems and claiming by levels (charged once, tested again at
// the confirmation), choosing the car and leaving by the back key, the back control and Drive.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Dunrik_ModeManager.h"
#include "core/GameManager.h"
#include "garage/CarUnlocks.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "tests/garage/GarageFixture.h"

namespace {

using engine::LogLevel;

// Walks the shipped garage as a player would, pressing its controls and reading back its texts,
// panels, balances and save file. A locked car goes through two steps: Buy tests its conditions
// and brings up either the confirmation or a message naming what is missing, then Confirm tests
// them again, takes the charge and adds the car to the saved roster. Choosing is separate from
// owning and is kept in the settings under CurrentPlayer. Balances and won levels are mostly set
// before the garage opens; where a test changes them later, it does so to check that the next step
// reads them afresh.
constexpr std::string_view kInfo = "Canvas/InfoText";
constexpr std::string_view kMessage = "Canvas/BuyMessagePanel/BuyMessage";
constexpr std::string_view kAmount = "Canvas/ConfirmationPanel/ConfirmationAmount";
constexpr std::string_view kPrice = "Canvas/PriceBadge/currencyRequired";

class Dunrik_PlayerSelectionTest : public GarageTest {
 protected:
  // Car numbers as written to the file, in ascending order in these tests and with gaps where a
  // car is still locked.
  std::vector<int> SavedRoster() {
    return harness.SaveFile()["UnlockedPlayers"].get<std::vector<int>>();
  }
  // Compares two channels instead of an exact shade, so the tint may be adjusted without touching
  // the tests. White or grey, with equal channels, counts as not green.
  bool MessageIsGreen() {
    const engine::Color color = Screen().Selection_UI.BuyMessage->color;
    return color.g > color.r;
  }
  float Fill(std::string_view bar) {
    return harness.Engine().FindByPath(bar)->GetComponent<engine::Image>()->fillAmount;
  }
};

TEST_F(Dunrik_PlayerSelectionTest, ANewPlayerFindsTheFreeCarChosenAndEveryOtherLocked) {
  Open();
  EXPECT_TRUE(harness.SaveWritten()) << "the garage saves when it opens";
  EXPECT_EQ(SavedRoster(), std::vector<int>{0}) << "the free car joins the roster at once";
  const nlohmann::ordered_json saved = harness.SaveFile();
  for (const auto& record : saved["PlayerCarsettings"]) {
    EXPECT_EQ(record["UnlockedWheels"], nlohmann::json::array({0}));
    EXPECT_EQ(record["UnlockedTextures"], nlohmann::json::array({0}));
  }
  Dunrik_PlayerSelection& screen = Screen();
  // Stops the test on a wrong count, because the loop below indexes cars 1 to 4.
  ASSERT_EQ(screen.CarCount(), 5);
  EXPECT_FALSE(screen.Players[0].Locked);
  for (int car = 1; car < 5; ++car) {
    EXPECT_TRUE(screen.Players[static_cast<std::size_t>(car)].Locked) << "car " << car;
  }
  EXPECT_EQ(Text("Canvas/CarName"), "Zippy");
  EXPECT_TRUE(Shown("Canvas/ChosenMark"));
  EXPECT_FALSE(Shown("Canvas/BuyButton"));
  EXPECT_FALSE(Shown("Canvas/PriceBadge"));
  EXPECT_FALSE(Interactable("Canvas/PrevBtn"));
  EXPECT_TRUE(Interactable("Canvas/NextBtn"));
  EXPECT_FALSE(Interactable("Canvas/PlayBtn")) << "the car on show is the chosen one";
  EXPECT_EQ(Text("Canvas/CoinBalance/TotalCoins"), "1000");
  EXPECT_EQ(Text("Canvas/GemBalance/TotalGems"), "20");
  EXPECT_TRUE(Shown("Showroom/Turntable/Cars/Car0"));
  EXPECT_FALSE(Shown("Showroom/Turntable/Cars/Car1"));
}

TEST_F(Dunrik_PlayerSelectionTest, TheBarsFillTowardsTheCarsValuesForTwoSecondsThenHoldThem) {
  Open();
  harness.Game().Wait(0.5);
  const float early = Fill("Canvas/Speed/Back/SpeedBar");
  EXPECT_GT(early, 0.0f);
  EXPECT_LT(early, 0.4f) << "still filling";
  // Together with the first wait this makes 2.1 s, just past the two seconds of filling, so the
  // bars must now stand exactly at the car's values.
  harness.Game().Wait(1.6);
  EXPECT_FLOAT_EQ(Fill("Canvas/Speed/Back/SpeedBar"), 0.40f);
  EXPECT_FLOAT_EQ(Fill("Canvas/Handling/Back/HandlingBar"), 0.82f);
  EXPECT_FLOAT_EQ(Fill("Canvas/Acceleration/Back/AccelerationBar"), 0.56f);
  Press("Canvas/NextBtn");
  harness.Game().Wait(2.1);
  EXPECT_FLOAT_EQ(Fill("Canvas/Speed/Back/SpeedBar"), 0.70f) << "restarted for the next car";
}

TEST_F(Dunrik_PlayerSelectionTest, TheRequirementTextsFollowTheModeAndTheAmount) {
  Open();
  struct Case {
    RequiredType kind;
    int amount;
    ModeTypes mode;
    const char* text;
  };
  // A Default level condition names the level to reach, which is the amount plus one: 5 gives
  // "Levels 6". Endless names the amount itself, and an amount of 0 asks for the mode alone. Coins
  // and gems start with a line break so that they can follow another condition's text in the same
  // label.
  const Case cases[] = {
      {RequiredType::Level, 5, ModeTypes::Default, "Unlock Levels 6"},
      {RequiredType::Level, 5, ModeTypes::Endless, "Unlock Endless Mode 5 Levels"},
      {RequiredType::Level, 1, ModeTypes::Simulator, "Unlock Simulator Mode"},
      {RequiredType::Level, 0, ModeTypes::Endless, "Unlock Endless Mode"},
      {RequiredType::Coins, 1500, ModeTypes::Default, "\n1500 Coins Required"},
      {RequiredType::Gems, 30, ModeTypes::Endless, "\n30 Gems Required"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConditionInfo({c.kind, c.amount, {}}, c.mode), c.text);
  }
  const Unlock_Conditions fifth{RequiredType::Level, 5, {}};
  // One more level is unlocked than won, and the unlocked count must exceed the amount: 4 wins
  // unlock 5 levels, which is not more than 5, while 5 wins unlock 6.
  WinLevels("Default", 4);
  EXPECT_FALSE(ConditionMet(fifth, ModeTypes::Default)) << "5 unlocked levels";
  WinLevels("Default", 5);
  EXPECT_TRUE(ConditionMet(fifth, ModeTypes::Default)) << "6 unlocked levels";
  EXPECT_FALSE(ConditionMet({RequiredType::Level, 0, {}}, ModeTypes::Endless))
      << "a locked mode meets no Level condition";
  SetCoins(1500);
  EXPECT_TRUE(ConditionMet({RequiredType::Coins, 1500, {}}, ModeTypes::Default)) << "exactly";
  EXPECT_FALSE(ConditionMet({RequiredType::Coins, 1501, {}}, ModeTypes::Default));
}

TEST_F(Dunrik_PlayerSelectionTest, ALockedCarSaysWhatItNeedsAndItsBadgeFollowsTheLastCondition) {
  Open();
  Press("Canvas/NextBtn");
  EXPECT_EQ(Text(kInfo), "\n2500 Coins Required");
  EXPECT_TRUE(Shown("Canvas/BuyButton"));
  EXPECT_TRUE(Shown("Canvas/TryColours"));
  EXPECT_EQ(Text(kPrice), "2500");
  EXPECT_FALSE(Interactable("Canvas/PaintButton"));
  EXPECT_FALSE(Interactable("Canvas/PlayBtn"));
  Press("Canvas/NextBtn");
  EXPECT_EQ(Text(kInfo), "Unlock Levels 3");
  EXPECT_FALSE(Shown("Canvas/PriceBadge")) << "a Level condition has no price";
  Press("Canvas/NextBtn");
  EXPECT_EQ(Text(kInfo), "Unlock Endless Mode\n30 Gems Required");
  EXPECT_EQ(Text(kPrice), "30");
  EXPECT_EQ(Screen().Selection_UI.currencyIcon->sprite, "textures/ui/gem.png");
  // The levels are won while the garage is open, so the text can only change if showing the car
  // tests its conditions again. Car 2 asks for level 3, and two wins unlock exactly that.
  WinLevels("Default", 2);
  Press("Canvas/PrevBtn");
  EXPECT_EQ(Text(kInfo), "Level Unlocked");
  EXPECT_TRUE(Screen().Players[2].Locked) << "met, it is claimed, not given";

  // Without the requirement texts the badge still follows the last condition.
  Screen().ShowUnlockConditions = false;
  BrowseTo(4);
  EXPECT_EQ(Text(kInfo), "");
  EXPECT_EQ(Text(kPrice), "7500");
  EXPECT_FALSE(Interactable("Canvas/NextBtn")) << "the last car";
}

TEST_F(Dunrik_PlayerSelectionTest, BuyingWithTooFewCoinsSaysWhatIsMissingAndTakesNothing) {
  SetCoins(2499);
  Open();
  Press("Canvas/NextBtn");
  Press("Canvas/BuyButton");
  EXPECT_TRUE(Shown("Canvas/BuyMessagePanel"));
  EXPECT_FALSE(Shown("Canvas/ConfirmationPanel"));
  EXPECT_EQ(Text(kMessage), "\n2500 Coins Required");
  EXPECT_FALSE(MessageIsGreen());
  Press("Canvas/BuyMessagePanel/Close");
  EXPECT_EQ(Coins(), 2499);
  EXPECT_TRUE(Screen().Players[1].Locked);
  EXPECT_EQ(SavedRoster(), std::vector<int>{0});
}

TEST_F(Dunrik_PlayerSelectionTest, ExactlyThePriceBuysTheCarOnceAndItIsSaved) {
  SetCoins(2500);
  Open();
  Press("Canvas/NextBtn");
  Press("Canvas/BuyButton");
  ASSERT_TRUE(Shown("Canvas/ConfirmationPanel"));
  EXPECT_EQ(Text(kAmount), "for 2500 Coins");
  Press("Canvas/ConfirmationPanel/Confirm");
  EXPECT_FALSE(Shown("Canvas/ConfirmationPanel"));
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Text(kMessage), "Purchased Successfully");
  EXPECT_TRUE(MessageIsGreen());
  EXPECT_EQ(Text("Canvas/CoinBalance/TotalCoins"), "0");
  EXPECT_EQ(SavedRoster(), (std::vector<int>{0, 1}));
  EXPECT_FALSE(Shown("Canvas/BuyButton"));
  EXPECT_TRUE(Interactable("Canvas/PaintButton"));
  EXPECT_TRUE(Interactable("Canvas/PlayBtn")) << "bought, it can be chosen";

  // A second confirmation of the same Buy charges nothing.
  SetCoins(5000);
  // Calls the purchase directly, with no Buy before it. The 5000 coins would cover the price of
  // 2500 again, so an unchanged balance shows that the first confirmation used up the pending
  // purchase and not that money was short.
  Screen().PurchaseItem();
  EXPECT_EQ(Coins(), 5000);
  harness.Relaunch();
  Open();
  Press("Canvas/NextBtn");
  EXPECT_FALSE(Screen().Players[1].Locked) << "bought for good";
}

TEST_F(Dunrik_PlayerSelectionTest, AConfirmationTestsTheBalanceAgainAndNeverDrivesItBelowZero) {
  SetCoins(3000);
  Open();
  Press("Canvas/NextBtn");
  Press("Canvas/BuyButton");
  ASSERT_TRUE(Shown("Canvas/ConfirmationPanel"));
  SetCoins(1000);  // spent elsewhere while the question was up
  // The question was asked with 3000 coins and is answered with 1000. Charging on the strength of
  // the first test would leave the balance at -1500.
  Press("Canvas/ConfirmationPanel/Confirm");
  EXPECT_EQ(Coins(), 1000);
  EXPECT_TRUE(Screen().Players[1].Locked);
  EXPECT_EQ(Text(kMessage), "\n2500 Coins Required");
  EXPECT_FALSE(MessageIsGreen());
}

TEST_F(Dunrik_PlayerSelectionTest, AGemsChargeIsConfirmedAndTakenInGems) {
  WinLevels("Default", 5);
  // Zero wins are enough here, since the car's Endless condition has the amount 0 and asks only
  // for the mode to be unlocked.
  WinLevels("Endless", 0);
  SetGems(30);
  SetCoins(100);
  Open();
  BrowseTo(3);
  EXPECT_EQ(Text(kInfo), "Level Unlocked\n30 Gems Required");
  Press("Canvas/BuyButton");
  EXPECT_EQ(Text(kAmount), "for 30 Gems");
  Press("Canvas/ConfirmationPanel/Confirm");
  EXPECT_EQ(Gems(), 0);
  EXPECT_EQ(Coins(), 100);
  EXPECT_FALSE(Screen().Players[3].Locked);
}

TEST_F(Dunrik_PlayerSelectionTest, ACarWhoseLevelsAreWonIsClaimedForNothing) {
  WinLevels("Default", 2);
  Open();
  BrowseTo(2);
  Press("Canvas/BuyButton");
  ASSERT_TRUE(Shown("Canvas/ConfirmationPanel"));
  // With no coins or gems among the conditions there is nothing to charge, so the amount label
  // must be empty and not left at an old price.
  EXPECT_EQ(Text(kAmount), "");
  Press("Canvas/ConfirmationPanel/Confirm");
  EXPECT_EQ(Coins(), 1000);
  EXPECT_EQ(SavedRoster(), (std::vector<int>{0, 2})) << "in the save file";
}

TEST_F(Dunrik_PlayerSelectionTest, ConditionsAreTestedInOrderForTheMessageAndTheCharge) {
  WinLevels("Default", 2);
  SetCoins(1000);
  Open();
  using C = Unlock_Conditions;
  struct Case {
    std::vector<C> conditions;
    const char* message;  // empty: the confirmation comes up
    const char* amount;
  };
  // The first two rows hold the same conditions in both orders and must charge the same 800 coins.
  // The third lacks both currencies, and the message lists both. In the last, the unmet Level
  // condition alone makes the message, although the 1500 coins before it are missing too.
  const std::vector<Case> cases = {
      {{C{RequiredType::Level, 2, {}}, C{RequiredType::Coins, 800, {}}}, "", "for 800 Coins"},
      {{C{RequiredType::Coins, 800, {}}, C{RequiredType::Level, 2, {}}}, "", "for 800 Coins"},
      {{C{RequiredType::Coins, 1500, {}}, C{RequiredType::Gems, 50, {}}},
       "\n1500 Coins Required\n50 Gems Required",
       ""},
      {{C{RequiredType::Coins, 1500, {}}, C{RequiredType::Level, 6, {}}}, "Unlock Levels 7", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Screen().Players[4].conditions = c.conditions;
    BrowseTo(4);
    Press("Canvas/BuyButton");
    EXPECT_EQ(Shown("Canvas/ConfirmationPanel"), std::string(c.message).empty());
    EXPECT_EQ(Text(kAmount), c.amount);
    if (!std::string(c.message).empty()) {
      EXPECT_EQ(Text(kMessage), c.message);
    }
    // Either panel may be up after a case, so both are switched off directly; one left open would
    // spoil the next case's check.
    harness.Engine().FindByPath("Canvas/ConfirmationPanel")->SetActive(false);
    harness.Engine().FindByPath("Canvas/BuyMessagePanel")->SetActive(false);
  }
  EXPECT_EQ(Coins(), 1000) << "nothing confirmed, nothing taken";
}

TEST_F(Dunrik_PlayerSelectionTest, ChoosingACarDisablesItsControlAndBrowsingAwayEnablesItAgain) {
  WinLevels("Default", 2);
  Open();
  BrowseTo(2);
  Press("Canvas/BuyButton");
  Press("Canvas/ConfirmationPanel/Confirm");
  Press("Canvas/BuyMessagePanel/Close");
  Press("Canvas/PlayBtn");
  EXPECT_EQ(harness.Engine().Settings().GetInt("CurrentPlayer"), 2);
  EXPECT_FALSE(Interactable("Canvas/PlayBtn"));
  EXPECT_TRUE(Shown("Canvas/ChosenMark"));
  BrowseTo(0);
  EXPECT_TRUE(Interactable("Canvas/PlayBtn"));
  EXPECT_FALSE(Shown("Canvas/ChosenMark"));
  harness.Relaunch();
  Open();
  EXPECT_EQ(Screen().current, 2) << "the garage opens on the chosen car";
  EXPECT_EQ(Text("Canvas/CarName"), "Mule");
}

TEST_F(Dunrik_PlayerSelectionTest, WithOneCarBothBrowsingControlsAreDisabled) {
  harness.Game().Start("PlayerSelection");
  // The roster is cut between loading the scene and its first frame, which is why Open() is not
  // used: the screen has to set up its controls with one car.
  Screen().Players.resize(1);
  harness.Game().Frame();
  EXPECT_FALSE(Interactable("Canvas/PrevBtn"));
  EXPECT_FALSE(Interactable("Canvas/NextBtn"));
}

TEST_F(Dunrik_PlayerSelectionTest, TheBackKeyClosesTheTopPanelFirstThenLeavesForTheMainMenu) {
  Open();
  Press("Canvas/NextBtn");
  // A new player's 1000 coins fall short of the 2500 needed, so Buy brings up the message panel
  // and gives the back key something to close.
  Press("Canvas/BuyButton");
  ASSERT_TRUE(Shown("Canvas/BuyMessagePanel"));
  harness.PressBack();
  EXPECT_FALSE(Shown("Canvas/BuyMessagePanel"));
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "PlayerSelection");
  EXPECT_FALSE(Interactable("Canvas/WheelsButton")) << "a locked car has no wheels to fit";
  harness.PressBack();
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "MainMenu") << "at once, no loading";
  Open();
  Press("Canvas/Back");
  harness.Game().Frame();
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "MainMenu");
}

TEST_F(Dunrik_PlayerSelectionTest, DriveShowsTheLoadingPanelAndAnInterstitialThenModeSelection) {
  Open();
  Press("Canvas/Drive");
  EXPECT_TRUE(Shown("Canvas/LoadingScreen"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Init Ad:---- Loading Screen"));
  harness.Game().Wait(2.9);
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "PlayerSelection") << "3 s of real time first";
  // The frame limit ends the loop if the scene never changes, so the check below fails instead of
  // the test hanging.
  for (int frame = 0; frame < 600 && harness.Engine().ActiveSceneName() != "ModeSelection";
       ++frame) {
    harness.Game().Frame();
  }
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "ModeSelection");
}

TEST_F(Dunrik_PlayerSelectionTest, TheBannerIsHiddenInTheGarage) {
  // The main menu comes first because it shows the banner; without that, a hidden banner in the
  // garage would prove nothing.
  harness.Game().Start("MainMenu");
  harness.Game().Frame();
  ASSERT_TRUE(ads::AdsPackage::Instance().IsBannerShown());
  Open();
  EXPECT_FALSE(ads::AdsPackage::Instance().IsBannerShown());
}

TEST_F(Dunrik_PlayerSelectionTest, TheShippedBarsAreTheCarsMeasuredAttributes) {
  Open();
  const nlohmann::json* table = harness.Engine().Assets().LoadData("Cars/CarAttributes");
  ASSERT_NE(table, nullptr);
  const auto& cars = table->at("cars");
  // Entries are matched by position, so the table and the roster must have the same length and
  // order. A mismatch in length stops here, before the loop could index past the roster.
  ASSERT_EQ(cars.size(), Screen().Players.size());
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const PlayerAttributes& car = Screen().Players[i];
    SCOPED_TRACE(car.Name);
    EXPECT_EQ(cars[i]["car"], car.CarModel.source->path);
    EXPECT_EQ(cars[i]["Name"], car.Name);
    EXPECT_EQ(cars[i]["Speed"], car.Speed);
    EXPECT_EQ(cars[i]["Handling"], car.Handling);
    EXPECT_EQ(cars[i]["Acceleration"], car.Acceleration);
  }
}

}  // namespace
