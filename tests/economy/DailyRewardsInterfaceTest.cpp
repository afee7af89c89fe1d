// The daily reward panel on the shipped main menu as a player meets it: the DailyReward button
// opens it over the menu and the back key closes it; its tiles show the week in day order; a
// ready reward lights the button's badge, its day and the Claim button; a claim from either pays
// once however many presses arrive, says what it paid, shows it in the balances at once and
// hides the panel a second later; an empty table shows no tiles and never claims.
#include <gtest/gtest.h>

#include <string>

#include "core/Dunrik_InventoryManager.h"
#include "economy/DailyRewardsInterface.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "tests/fixtures/DailyRewardsMenu.h"

namespace {

constexpr std::string_view kCoins = "Canvas/CoinBalance/Amount";
constexpr std::string_view kMessage = "Canvas/MessagePopup/Message";

class DailyRewardsInterfaceTest : public DailyRewardsMenu {
 protected:
  // Days run from 1 here, and an empty part names the tile object itself: Tile(3) ends in
  // "/Days/Day3" and Tile(3, "Icon") in "/Days/Day3/Icon".
  static std::string Tile(int day, std::string_view part = {}) {
    std::string path = std::string(kPanel) + "/Days/Day" + std::to_string(day);
    return part.empty() ? path : path + "/" + std::string(part);
  }
  // The day whose tile is lit and can be pressed; 0 for none.
  int LitDay() {
    int lit = 0;
    for (int day = 1; day <= 7; ++day) {
      // Either sign alone is enough to enter, and the check inside then asks for both, so a
      // half-lit tile fails the test instead of being passed over. A second lit day fails on lit
      // == 0.
      if (harness.IsShown(Tile(day, "Claim BG")) || Interactable(Tile(day))) {
        EXPECT_TRUE(harness.IsShown(Tile(day, "Claim BG")) && Interactable(Tile(day)) && lit == 0)
            << "day " << day << ": one tile, lit and pressable together";
        lit = day;
      }
    }
    return lit;
  }
  int Coins() { return Dunrik_InventoryManager::Instance()->Coins(); }
};

TEST_F(DailyRewardsInterfaceTest, TheButtonOpensTheWeekOverTheMenuAndTheBackKeyClosesIt) {
  Open();
  EXPECT_FALSE(harness.IsShown(kPanel));
  Click("Canvas/DailyReward");
  harness.Game().Frame();
  EXPECT_TRUE(harness.IsShown(kPanel));
  const RewardsDatabase& table = Manager().rewardDatabse;
  for (int day = 1; day <= 7; ++day) {
    SCOPED_TRACE(day);
    // The table counts from 0 and the tiles from 1, so Day 1 shows GetReward(0) and Day 7 shows
    // GetReward(6).
    const Reward& reward = table.GetReward(day - 1);
    EXPECT_EQ(harness.TextAt(Tile(day, "Day")), "Day " + std::to_string(day));
    EXPECT_EQ(harness.TextAt(Tile(day, "Amount")), std::to_string(reward.amount));
    EXPECT_EQ(harness.TextAt(Tile(day, "Name")), engine::NameOf(reward.item));
    EXPECT_EQ(Engine().FindByPath(Tile(day, "Icon"))->GetComponent<engine::Image>()->sprite,
              reward.sprite);
  }
  // The loop looks only at Day1 to Day7; the child count catches an eighth tile or a template left
  // among them.
  EXPECT_EQ(Engine().FindByPath(std::string(kPanel) + "/Days")->ChildCount(), 7u);
  Checks(2);
  EXPECT_EQ(LitDay(), 0) << "nothing to claim in the first 20 hours";
  EXPECT_FALSE(Interactable(kClaim));
  EXPECT_FALSE(harness.IsShown(kBadge));

  harness.PressBack();
  EXPECT_FALSE(harness.IsShown(kPanel)) << "the back key closes the panel";
  // One press must be used up by the panel: if it also reached the menu below, the exit dialogue
  // would open.
  EXPECT_FALSE(harness.IsShown("Canvas/ExitDialogue")) << "and only the panel";
}

TEST_F(DailyRewardsInterfaceTest, AClaimPaysOnceSaysWhatItPaidAndTheBalancesFollowAtOnce) {
  Open();
  Click("Canvas/DailyReward");
  ReadyAfter(20.0);
  EXPECT_TRUE(harness.IsShown(kBadge));
  EXPECT_EQ(LitDay(), 1);
  EXPECT_TRUE(Interactable(kClaim));

  // Read before the first press, so the balance below counts what all four attempts paid together:
  // button, button again, tile and direct call. A double payment would show as coins + 400.
  const int coins = Coins();
  engine::ScopedLogCapture log;
  Click(kClaim);
  // Game().Click returns the reason for a refused press as text, so the refusal itself can be
  // compared.
  EXPECT_EQ(harness.Game().Click(kClaim), "'" + std::string(kClaim) + "' is not interactable")
      << "a second press in the same frame";
  EXPECT_EQ(harness.Game().Click(Tile(1)), "'" + Tile(1) + "' is not interactable");
  // Calling the handler directly goes round the button's interactable flag, so the claim itself
  // has to refuse when nothing is ready.
  Engine()
      .FindByPath("Canvas/DailyRewards")
      ->GetComponent<DailyRewardsInterface>()
      ->OnClaimButtonClick();
  EXPECT_EQ(Coins(), coins + 200) << "paid once";
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Reward Coins Added Amount 200"), 1);
  EXPECT_EQ(harness.TextAt(kCoins), std::to_string(coins + 200)) << "the balance, at once";
  EXPECT_EQ(harness.TextAt(kMessage), "200 Coins Claimed Successfully");
  EXPECT_TRUE(harness.IsShown("Canvas/MessagePopup"));
  EXPECT_FALSE(harness.IsShown(kBadge));
  EXPECT_EQ(LitDay(), 0);
  EXPECT_FALSE(Interactable(kClaim));

  // The waits of 0.9 and 0.2 seconds fall on either side of the one-second hide: still open at
  // 0.9, gone at 1.1.
  harness.Game().Wait(0.9);
  EXPECT_TRUE(harness.IsShown(kPanel));
  harness.Game().Wait(0.2);
  EXPECT_FALSE(harness.IsShown(kPanel)) << "hidden a game second after the claim";
  EXPECT_TRUE(harness.IsShown("Canvas/MessagePopup")) << "the message stays until closed";
}

TEST_F(DailyRewardsInterfaceTest, TheReadyDaysOwnTileClaimsItAndTheNextDayLightsNextTime) {
  Open();
  Click("Canvas/DailyReward");
  ReadyAfter(20.0);
  Click(Tile(1));
  EXPECT_EQ(harness.TextAt(kMessage), "200 Coins Claimed Successfully");
  Click("Canvas/MessagePopup/Close");
  // This also lets enough game time pass for the panel to hide itself, so the next press on
  // DailyReward opens it afresh.
  Checks();
  EXPECT_FALSE(harness.IsShown(kPanel));
  Click("Canvas/DailyReward");
  harness.Game().Frame();
  EXPECT_EQ(LitDay(), 0);
  ReadyAfter(20.0);
  EXPECT_EQ(LitDay(), 2);
  // The player may already hold some nitro, so the claim is measured as a rise of 2 from here and
  // not as a fixed total.
  const int nitro = Dunrik_InventoryManager::Instance()->FindItem("nitro")->Amount;
  Click(Tile(2));
  EXPECT_EQ(harness.TextAt(kMessage), "2 nitro Claimed Successfully");
  EXPECT_EQ(Dunrik_InventoryManager::Instance()->FindItem("nitro")->Amount, nitro + 2);
}

TEST_F(DailyRewardsInterfaceTest, AnEmptyTableShowsNoTilesAndNeverClaims) {
  Engine().Wall().UseSource(wall);
  harness.Game().Start("MainMenu");
  // The table is emptied after the scene starts but before the frame that follows, so the tile
  // count of 0 is taken from a panel that has had no rewards to show in that frame.
  Manager().rewardDatabse.rewards.clear();
  harness.Game().Frame();
  EXPECT_EQ(Engine().FindByPath(std::string(kPanel) + "/Days")->ChildCount(), 0u);
  // 100 hours is five times the 20-hour wait, so only the empty table can be holding the reward
  // back.
  wall.Advance(100.0);
  Checks(2);
  EXPECT_FALSE(Manager().isRewardReady);
  EXPECT_FALSE(harness.IsShown(kBadge));
  EXPECT_FALSE(Interactable(kClaim));
  engine::ScopedLogCapture log;
  // Both ways in are tried, the manager's own call and the panel's handler; the log started above
  // must stay empty through both.
  EXPECT_FALSE(Manager().Claimed());
  Engine()
      .FindByPath("Canvas/DailyRewards")
      ->GetComponent<DailyRewardsInterface>()
      ->OnClaimButtonClick();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(harness.IsShown("Canvas/MessagePopup"));
}

}  // namespace
