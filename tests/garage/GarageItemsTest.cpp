// The garage's item list and balances: the list of what the player holds opens from its control
// and closes by its own control and the back key, as every garage panel does, and the balances
// on screen, and the list, follow every purchase of the garage at once.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/engine/ColorPicker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ScrollSnapList.h"
#include "tests/garage/GarageFixture.h"

namespace {

constexpr std::string_view kItems = "Canvas/ItemsWindow";
constexpr std::string_view kRows = "Canvas/ItemsWindow/ItemsArea/ItemsPanel/Content/";
constexpr std::string_view kMessage = "Canvas/BuyMessagePanel/BuyMessage";

// Reads the balances and list rows as the text on screen, so a test compares what the player sees
// with what the inventory holds.
class GarageItemsTest : public GarageTest {
 protected:
  std::string Amount(std::string_view item) {
    // kRows ends with a slash, so the item's object name is appended directly: "Gems" gives the
    // row's path ending in Content/Gems/Amount.
    return Text(std::string(kRows) + std::string(item) + "/Amount");
  }
  std::string ShownCoins() { return Text("Canvas/CoinBalance/TotalCoins"); }
  std::string ShownGems() { return Text("Canvas/GemBalance/TotalGems"); }
  void Settle(std::string_view list, int panel) {
    // The list is sent to the panel and then given half a second of game time to come to rest
    // before the next control is pressed.
    harness.Engine().FindByPath(list)->GetComponent<engine::ScrollSnapList>()->GoToPanel(panel);
    harness.Game().Wait(0.5);
  }
  // The outcome of a purchase, read before its message is closed, then closed.
  std::string Outcome() {
    const std::string message = Text(kMessage);
    Press("Canvas/BuyMessagePanel/Close");
    return message;
  }
};

TEST_F(GarageItemsTest, TheItemListOpensFromTheGarageAndClosesByItsControlAndTheBackKey) {
  Open();
  EXPECT_FALSE(Shown(kItems));
  Press("Canvas/ItemsButton");
  ASSERT_TRUE(Shown(kItems));
  // The holdings of a player who has bought nothing yet. Each name serves both as the row's object
  // name in the path and as its expected label, so the spelling counts, down to the lower case of
  // "nitro".
  for (const auto& [item, amount] : {std::pair{"Coins", "1000"},
                                     {"Gems", "20"},
                                     {"Bullet", "10"},
                                     {"Rifle", "1"},
                                     {"Armor", "1"},
                                     {"nitro", "3"}}) {
    EXPECT_EQ(Text(std::string(kRows) + item + "/Name"), item);
    EXPECT_EQ(Amount(item), amount) << item;
  }
  Press("Canvas/ItemsWindow/CloseItems");
  EXPECT_FALSE(Shown(kItems));

  Press("Canvas/NextBtn");
  EXPECT_TRUE(Interactable("Canvas/ItemsButton")) << "what the player holds, whatever the car";
  Press("Canvas/ItemsButton");
  // One press of the back key is used up by the open list and the scene stays; only the next
  // press, with no panel open, leaves for the main menu.
  harness.PressBack();
  EXPECT_FALSE(Shown(kItems)) << "the back key closes the list first";
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "PlayerSelection");
  harness.PressBack();
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "MainMenu");
}

TEST_F(GarageItemsTest, TheBalancesAndTheItemListFollowEveryPurchaseAtOnce) {
  SetCoins(20000);
  SetGems(40);
  // No wins are needed, only the open mode: its unlocked level becomes 1.
  WinLevels("Endless", 0);
  Open();
  EXPECT_EQ(ShownCoins(), "20000");
  EXPECT_EQ(ShownGems(), "40");

  BrowseTo(1);
  Press("Canvas/BuyButton");
  Press("Canvas/ConfirmationPanel/Confirm");
  // 20000 less 2500 leaves 17500. The balance is read while the purchase message is still open, so
  // it must change with the purchase and not when the message closes.
  EXPECT_EQ(ShownCoins(), "17500") << "the coupe, 2500 coins";
  EXPECT_EQ(Outcome(), "Purchased Successfully");

  BrowseTo(3);
  Press("Canvas/BuyButton");
  Press("Canvas/ConfirmationPanel/Confirm");
  // This car is paid for in gems, 40 less 30, so the coins must stay at 17500.
  EXPECT_EQ(ShownGems(), "10") << "the off-roader, 30 gems";
  EXPECT_EQ(ShownCoins(), "17500");
  EXPECT_EQ(Outcome(), "Purchased Successfully");

  Press("Canvas/WheelsButton");
  Settle("Canvas/WheelsWindow/WheelsPanel", 1);
  Press("Canvas/WheelsWindow/BuyWheelsButton");
  // 17500 less 600 leaves 16900, and the logo below takes 300 more to leave 16600, the amount the
  // paint's cost is worked out from.
  EXPECT_EQ(ShownCoins(), "16900") << "wheel set 1, 600 coins";
  EXPECT_EQ(Outcome(), "Purchased Successfully");

  Press("Canvas/LogoButton");
  Settle("Canvas/TextureWindow/TexturePanel", 1);
  Press("Canvas/TextureWindow/BuyTextureButton");
  EXPECT_EQ(ShownCoins(), "16600") << "logo 1, 300 coins";
  EXPECT_EQ(Outcome(), "Purchased Successfully");

  Press("Canvas/PaintButton");
  harness.Engine()
      .FindByPath("Canvas/PaintWindow/MainColorPicker")
      ->GetComponent<engine::ColorPicker>()
      ->SetColor({0.1f, 0.7f, 0.3f, 1.0f});
  Press("Canvas/PaintWindow/ApplyPaint");
  // The paint's cost is drawn within a range, so it is derived from the balance: 13900 coins left
  // would mean a cost of 2700. The message must then name that same cost.
  const int cost = 16600 - Coins();
  EXPECT_GE(cost, 2500);
  EXPECT_LE(cost, 3300);
  EXPECT_EQ(ShownCoins(), std::to_string(Coins())) << "the paint's drawn cost";
  EXPECT_EQ(Outcome(), "Paint Has Been Done Successfully For " + std::to_string(cost) + " Coins");

  Press("Canvas/ItemsButton");
  EXPECT_EQ(Amount("Coins"), std::to_string(Coins()));
  EXPECT_EQ(Amount("Gems"), "10");
}

}  // namespace
