// The store as a player meets it on the shipped main menu and level selection: the Store button
// opens it over the screen, each entry shows what it sells and buys it with the exact balance
// left at 0, a purchase the balance cannot pay changes nothing, gems bought into coins save both
// amounts, every balance on screen follows at once, the free coins and gems pay only for a house
// video watched to the end, and the back key and Close leave it. The mends: only the currency
// entry that was checked pays, a bought amount stops at the 32-bit limit, and an entry that would
// pay the buyer, take an item below zero or charge twice through a shared button is refused.
#include "economy/Dunrik_StoreManager.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Dunrik_InventoryManager.h"
#include "core/GameManager.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "tests/fixtures/GameHarness.h"

namespace {

using engine::LogLevel;

// Presses the store's buttons by scene path, then compares three views of the result: the amounts
// the inventory holds, the amounts in the save file and the texts on screen. The fixture opens the
// store before each of its tests and reads balances fresh, while the last test builds its own
// store from faulty entries. The two menu paths name amounts outside the store panel, so one
// purchase can be checked on both screens.
constexpr std::string_view kStore = "Canvas/StorePanel";
constexpr std::string_view kPopUp = "Canvas/StorePanel/MessagePopup";
constexpr std::string_view kPopUpText = "Canvas/StorePanel/MessagePopup/Message";
constexpr std::string_view kStoreCoins = "Canvas/StorePanel/CoinBalance/Amount";
constexpr std::string_view kStoreGems = "Canvas/StorePanel/GemBalance/Amount";
constexpr std::string_view kMenuCoins = "Canvas/CoinBalance/Amount";
constexpr std::string_view kMenuGems = "Canvas/GemBalance/Amount";

// Joins an entry's object name to the list's path: "nitro-3" becomes
// "Canvas/StorePanel/Entries/nitro-3".
std::string Entry(std::string_view name) {
  return "Canvas/StorePanel/Entries/" + std::string(name);
}

class Dunrik_StoreManagerTest : public ::testing::Test {
 protected:
  // The main menu, opened first, with its store open one frame in.
  Dunrik_StoreManagerTest() { OpenStoreOn("MainMenu"); }

  // Starts the scene, runs a frame, presses its Store button and runs another frame, so the store
  // has had a frame before a test reads it. It can be called again on the same harness, as the
  // level selection test does after the constructor has opened the main menu.
  void OpenStoreOn(const std::string& scene) {
    harness.Game().Start(scene);
    harness.Game().Frame();
    Click("Canvas/Store");
    harness.Game().Frame();
  }
  // An empty string from the harness means the press went through; other text is the reason it did
  // not. A failed ASSERT returns from this helper alone, so the calling test carries on with its
  // later checks.
  void Click(std::string_view path) { ASSERT_EQ(harness.Game().Click(path), "") << path; }
  // Buys through the entry's button and runs the frame that follows, as a player sees it.
  void Buy(std::string_view entry) {
    // Hides the message of an earlier purchase first, so that a pop-up seen afterwards can only
    // come from this press.
    harness.Engine().FindByPath(kPopUp)->SetActive(false);
    Click(Entry(entry));
    harness.Game().Frame();
  }
  // Gives a marker text when no message is shown, so a case expecting silence can use the same
  // comparison as one expecting words.
  std::string PopUp() {
    return harness.IsShown(kPopUp) ? harness.TextAt(kPopUpText) : "(no pop-up)";
  }
  Dunrik_InventoryManager& Inventory() { return *Dunrik_InventoryManager::Instance(); }
  // Needs an entry of the kind to exist. The case that erases the rifles therefore compares whole
  // lists instead of asking for an amount.
  int Amount(Items kind) { return Inventory().FindItem(engine::NameOf(kind))->Amount; }
  // Changes the amount in memory only. The save file keeps its old value until something saves,
  // which lets a later look at the file prove that the purchase wrote it.
  void SetAmount(Items kind, int amount) {
    Inventory().FindItem(engine::NameOf(kind))->Amount = amount;
  }
  // The first saved entry of the kind, as the file holds it.
  int Saved(Items kind) {
    const nlohmann::ordered_json file = harness.SaveFile();
    for (const auto& entry : file["items"]) {
      // The file stores the kind as the number of its enum value, not as its name.
      if (entry["item"] == static_cast<int>(kind)) {
        return entry["Amount"];
      }
    }
    // Recorded as a failure because the 0 returned below is also what the exact-balance test
    // expects, and a missing entry would otherwise pass for an empty balance.
    ADD_FAILURE() << "no saved " << engine::NameOf(kind);
    return 0;
  }

  // Constructed before the fixture's constructor body runs, which already uses it. Each test gets
  // a fixture of its own, so amounts changed in one do not reach the next.
  GameHarness harness;
};

TEST_F(Dunrik_StoreManagerTest, EachEntryShowsWhatItSellsForWhatAndTheShopCoversEveryKind) {
  ASSERT_TRUE(harness.IsShown(kStore));
  const Dunrik_StoreManager& store =
      *harness.Engine().FindByPath(kStore)->GetComponent<Dunrik_StoreManager>();
  std::vector<std::string> forCoins;
  std::vector<std::string> forGems;
  for (const VirtualItem& entry : store.VirtualItems) {
    const std::string kind = engine::NameOf(entry.itemName);
    const engine::SceneObject& button = entry.ItemButton->Owner();
    SCOPED_TRACE(button.Name());
    const bool gems = entry.CurrencyType == currecytype::gems;
    // Ties the object's name to what it sells: an entry giving 3 nitro must sit on "nitro-3". The
    // other tests pick their purchases by these names.
    EXPECT_EQ(button.Name(), kind + "-" + std::to_string(entry.AmountToGive));
    EXPECT_EQ(harness.TextAt(button.Path() + "/Name"), kind);
    EXPECT_EQ(harness.TextAt(button.Path() + "/Price"), std::to_string(entry.CurrencyAmount));
    EXPECT_EQ(harness.TextAt(button.Path() + "/Amount"), "x" + std::to_string(entry.AmountToGive));
    EXPECT_EQ(button.FindChild("Icon")->GetComponent<engine::Image>()->sprite, entry.Icon);
    EXPECT_EQ(button.FindChild("Currency")->GetComponent<engine::Image>()->sprite,
              gems ? "textures/ui/gem.png" : "textures/ui/coin.png")
        << "the price's picture is its currency";
    (gems ? forGems : forCoins).push_back(kind);
  }
  for (const char* kind : {"Bullet", "Rifle", "Armor", "nitro"}) {
    EXPECT_NE(std::find(forCoins.begin(), forCoins.end(), kind), forCoins.end()) << kind;
  }
  // Counts entries rather than kinds, so nitro-10 and Coins-500 alone would meet it.
  EXPECT_GE(forGems.size(), 2u);
  EXPECT_NE(std::find(forGems.begin(), forGems.end(), "Coins"), forGems.end()) << "coins for gems";
}

TEST_F(Dunrik_StoreManagerTest, ABalanceEqualToThePriceBuysAndLeavesZeroOnScreenAndOnDisk) {
  struct Case {
    const char* entry;
    Items currency;
    int price;
    Items kind;
    int gives;
  };
  // Each balance is set to exactly the price, 150 coins or 8 gems, so a store that asked for more
  // than the price would refuse. Both cases share one inventory, and the second starts with the 3
  // nitro the first bought.
  const Case cases[] = {{"nitro-3", Items::Coins, 150, Items::nitro, 3},
                        {"nitro-10", Items::Gems, 8, Items::nitro, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    SetAmount(c.currency, c.price);
    // Read anew in each case, since the nitro from the previous case is still held.
    const int held = Amount(c.kind);
    Buy(c.entry);
    EXPECT_EQ(PopUp(), "nitro Added Successfully");
    EXPECT_EQ(Amount(c.currency), 0);
    EXPECT_EQ(Amount(c.kind), held + c.gives);
    EXPECT_EQ(Saved(c.currency), 0) << "saved before the press returned";
    EXPECT_EQ(Saved(c.kind), held + c.gives);
    EXPECT_EQ(harness.TextAt(c.currency == Items::Coins ? kStoreCoins : kStoreGems), "0");
    EXPECT_EQ(harness.TextAt(c.currency == Items::Coins ? kMenuCoins : kMenuGems), "0")
        << "the menu behind the store follows too";
    EXPECT_EQ(harness.TextAt("Canvas/StorePanel/ItemsArea/ItemsPanel/Content/nitro/Amount"),
              std::to_string(held + c.gives))
        << "the item list shows the purchase at once";
  }
}

// Coins are usually what is paid, but here they are the goods: one press takes 5 gems and gives
// 500 coins. Both amounts must reach the file, so a save made between the two changes would show
// up here.
TEST_F(Dunrik_StoreManagerTest, GemsBoughtIntoCoinsSaveBothAmounts) {
  const int coins = Amount(Items::Coins);
  const int gems = Amount(Items::Gems);
  Buy("Coins-500");
  EXPECT_EQ(PopUp(), "Coins Added Successfully");
  EXPECT_EQ(Saved(Items::Coins), coins + 500);
  EXPECT_EQ(Saved(Items::Gems), gems - 5);
  EXPECT_EQ(harness.TextAt(kStoreCoins), std::to_string(coins + 500));
  EXPECT_EQ(harness.TextAt(kStoreGems), std::to_string(gems - 5));
}

TEST_F(Dunrik_StoreManagerTest, BuyingTwiceGivesAndChargesTwiceWithAMessageEachTime) {
  const int coins = Amount(Items::Coins);
  const int bullets = Amount(Items::Bullet);
  // The message is checked inside the loop because Buy hides it each time. Ten bullets cost 100
  // coins, so two presses give 20 and take 200.
  for (int time = 1; time <= 2; ++time) {
    Buy("Bullet-10");
    EXPECT_EQ(PopUp(), "Bullet Added Successfully") << time;
  }
  EXPECT_EQ(Amount(Items::Bullet), bullets + 20);
  EXPECT_EQ(Amount(Items::Coins), coins - 200);
  EXPECT_EQ(Saved(Items::Coins), coins - 200);
}

TEST_F(Dunrik_StoreManagerTest, APurchaseThatCannotBeMadeSaysWhyAndChangesNothing) {
  struct Case {
    const char* entry;
    Items currency;
    int balance;
    bool dropRifles;  // the inventory holds no rifle entry
    const char* popUp;
  };
  // The first two balances are one short of the prices, 149 against 150 coins and 4 against 5
  // gems. The rifle case has 5000 coins and lacks only the inventory entry. It comes last because
  // the erased entry is not put back.
  const Case cases[] = {
      {"nitro-3", Items::Coins, 149, false, "Not Enough Coins to buy nitro"},
      {"Coins-500", Items::Gems, 4, false, "Not Enough Gems to buy Coins"},
      {"Rifle-1", Items::Coins, 5000, true, "Inventory Item Rifle not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    SetAmount(c.currency, c.balance);
    if (c.dropRifles) {
      std::erase_if(*Inventory().items,
                    [](const InventoryItem& entry) { return entry.item == Items::Rifle; });
    }
    // Brings the file in line with the amounts just set, so that the purchase starts with nothing
    // left to write.
    Inventory().SaveItems();
    // A copy, not a reference: comparing the live list with itself could never fail.
    const std::vector<InventoryItem> before = *Inventory().items;
    // The result is dropped on purpose. This call accounts for the save made just above, leaving
    // the check after Buy to report only a write by the purchase.
    harness.SaveWritten();
    engine::ScopedLogCapture log;
    Buy(c.entry);
    EXPECT_EQ(PopUp(), c.popUp);
    EXPECT_EQ(*Inventory().items, before);
    EXPECT_FALSE(harness.SaveWritten()) << "nothing to save";
    EXPECT_TRUE(log.Lines().empty()) << "told in the pop-up, not logged";
  }
}

TEST_F(Dunrik_StoreManagerTest, OnlyTheCheckedCurrencyEntryPaysAndABoughtAmountStopsAtTheLimit) {
  // A save may hold a kind twice; the first entry is the balance shown and checked.
  SetAmount(Items::Coins, 1000);
  // The second coin entry goes to the back with 100, less than the price of 150. Charging it as
  // well would leave -50, while charging the first alone turns 1000 into 850.
  Inventory().items->push_back({Items::Coins, 100});
  // One below the limit, so adding 3 would overflow by 2 and has to stop at the maximum.
  SetAmount(Items::nitro, std::numeric_limits<int>::max() - 1);
  Buy("nitro-3");
  EXPECT_EQ(PopUp(), "nitro Added Successfully");
  EXPECT_EQ(Inventory().items->front().Amount, 850);
  EXPECT_EQ(Inventory().items->back().Amount, 100) << "charged once, never below zero";
  EXPECT_EQ(Amount(Items::nitro), std::numeric_limits<int>::max()) << "not wrapped negative";
  EXPECT_EQ(harness.SaveFile()["items"].back()["Amount"], 100);
}

TEST_F(Dunrik_StoreManagerTest, CloseAndTheBackKeyLeaveTheStoreForTheScreenBehind) {
  // A stopped clock and paused sound are set up first, so the checks after Close show that it sets
  // both itself rather than finding them already right.
  harness.Engine().Time().SetTimeScale(0.0);
  harness.Engine().Audio().SetPaused(true);
  Click("Canvas/StorePanel/Close");
  EXPECT_FALSE(harness.IsShown(kStore));
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 1.0) << "whatever it was";
  EXPECT_FALSE(harness.Engine().Audio().IsPaused());

  Click("Canvas/Store");
  // Bought for its pop-up, which gives the back key three layers to leave in turn: the message,
  // the store, then the menu with its exit dialogue.
  Buy("Bullet-10");
  harness.PressBack();
  EXPECT_FALSE(harness.IsShown(kPopUp)) << "the message first";
  EXPECT_TRUE(harness.IsShown(kStore));
  harness.PressBack();
  EXPECT_FALSE(harness.IsShown(kStore));
  EXPECT_FALSE(harness.IsShown("Canvas/ExitDialogue")) << "the menu never heard the key";
  harness.PressBack();
  EXPECT_TRUE(harness.IsShown("Canvas/ExitDialogue"));
}

TEST_F(Dunrik_StoreManagerTest, TheLevelSelectionOpensTheSameStoreAndStaysOnItsScreen) {
  OpenStoreOn("LevelSelection");
  ASSERT_TRUE(harness.IsShown(kStore));
  // Read after the second scene has opened, so the 250 coins for the armour are measured from the
  // balance this store started with.
  const int coins = Amount(Items::Coins);
  Buy("Armor-1");
  EXPECT_EQ(PopUp(), "Armor Added Successfully");
  EXPECT_EQ(harness.TextAt(kStoreCoins), std::to_string(coins - 250));
  // Two presses are needed because the purchase left its message open; the first closes that and
  // the second closes the store.
  harness.PressBack();
  harness.PressBack();
  EXPECT_FALSE(harness.IsShown(kStore));
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "LevelSelection") << "the key closed the store";
}

TEST_F(Dunrik_StoreManagerTest, FreeCoinsAndGemsPayOnlyForAHouseVideoWatchedToTheEnd) {
  struct Case {
    const char* offer;
    bool watched;
    int coins;  // paid
    int gems;
    const char* popUp;
  };
  const Case cases[] = {
      {"FreeCoins", true, 100, 0, "100 coins added. Thanks for watching!"},
      {"FreeCoins", false, 0, 0, "(no pop-up)"},
      {"FreeGems", true, 0, 2, "2 gems added. Thanks for watching!"},
      {"FreeGems", false, 0, 0, "(no pop-up)"},
  };
  ads::AdsPackage& ads = ads::AdsPackage::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offer) + (c.watched ? " watched" : " closed early"));
    // A watched case leaves its thanks on screen, which would fail the following case that expects
    // no pop-up.
    harness.Engine().FindByPath(kPopUp)->SetActive(false);
    const int coins = Amount(Items::Coins);
    const int gems = Amount(Items::Gems);
    Click("Canvas/StorePanel/" + std::string(c.offer));
    ASSERT_TRUE(ads.IsRewardedOnScreen()) << "a house video, not a reward at once";
    // Both offers must be locked whichever one was pressed, so a second video cannot be asked for
    // during the first.
    for (const char* offer : {"FreeCoins", "FreeGems"}) {
      EXPECT_FALSE(harness.Engine()
                       .FindByPath("Canvas/StorePanel/" + std::string(offer))
                       ->GetComponent<engine::Button>()
                       ->interactable)
          << offer << " while the video is on screen";
    }
    harness.Game().Frame();
    EXPECT_EQ(Amount(Items::Coins), coins) << "nothing while it plays";

    engine::ScopedLogCapture log;
    // No frame runs between the end of the video and the checks below, so the payment, the save
    // and the store's texts must all be done within this call. The menu's coin amount is read only
    // after the next frame.
    ads.FinishRewarded(c.watched);
    EXPECT_EQ(Amount(Items::Coins), coins + c.coins);
    EXPECT_EQ(Amount(Items::Gems), gems + c.gems);
    EXPECT_EQ(Saved(Items::Coins), coins + c.coins);
    EXPECT_EQ(PopUp(), c.popUp);
    EXPECT_EQ(harness.TextAt(kStoreCoins), std::to_string(coins + c.coins)) << "with the pop-up";
    EXPECT_EQ(harness.TextAt(kStoreGems), std::to_string(gems + c.gems));
    EXPECT_EQ(harness.TextAt("Canvas/StorePanel/ItemsArea/ItemsPanel/Content/Gems/Amount"),
              std::to_string(gems + c.gems));
    harness.Game().Frame();
    EXPECT_EQ(harness.TextAt(kMenuCoins), std::to_string(coins + c.coins));
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("Closed rewarded from: House -> ") +
                                                 "Completed " + (c.watched ? "True" : "False")));
  }
}

// A store built in code over the shipped resources, its entries faulty in each way the mends
// refuse.
TEST(Dunrik_StoreManagerFaultsTest, AnEntryThatCannotBeSoldIsRefusedAndItsButtonDoesNothing) {
  GameHarness harness;
  harness.Game().Start("PlayerSelection");
  GameManager::Instance().InitializeGame(harness.Engine());
  engine::Engine& engine = harness.Engine();
  engine::SceneObject& popUp = engine.CreateObject("PopUp");
  engine::SceneObject& line = engine.CreateObject("Message", &popUp);
  popUp.SetActive(false);
  auto& store = engine.CreateObject("Store").AddComponent<Dunrik_StoreManager>();
  store.message = {line.Ref(), &line.AddComponent<engine::Text>()};
  // Adds a nitro entry priced in coins, and builds a button for it unless one is passed in.
  // Passing an existing button makes two entries share it. The button is returned so later entries
  // can reuse it and the checks can look at it.
  const auto entry = [&](const std::string& name, int price, int gives, engine::Button* button) {
    if (button == nullptr) {
      engine::SceneObject& object = engine.CreateObject(name);
      for (const char* part : {"Name", "Price"}) {
        engine.CreateObject(part, &object).AddComponent<engine::Text>();
      }
      engine.CreateObject("Icon", &object).AddComponent<engine::Image>();
      button = &object.AddComponent<engine::Button>();
    }
    store.VirtualItems.push_back({Items::nitro,
                                  currecytype::coins,
                                  price,
                                  gives,
                                  "icon.png",
                                  {button->Owner().Ref(), button}});
    return button;
  };
  // The order fixes the entry numbers used below: Good 0, Shared 1, Gift 2, Theft 3 and Nothing 4.
  engine::Button* good = entry("Good", 10, 1, nullptr);
  entry("Shared", 20, 1, good);
  // Charging -100 would add 100 coins to the buyer's balance.
  engine::Button* gift = entry("Gift", -100, 1, nullptr);
  engine::Button* theft = entry("Theft", 10, -3, nullptr);
  engine::Button* nothing = entry("Nothing", 10, 0, nullptr);
  // Capture starts before the store's first frame, the one in which it checks its entries, and
  // after all of them have been added.
  engine::ScopedLogCapture log;
  harness.Game().Frame();

  // Entry 1 is reported as 'Good' because the name comes from the button, and the shared entry has
  // no object of its own.
  for (const char* line : {"The store's entry 1 ('Good') is not for sale: its button already "
                           "sells entry 0",
                           "The store's entry 2 ('Gift') is not for sale: its price -100 is "
                           "negative",
                           "The store's entry 3 ('Theft') is not for sale: it gives -3",
                           "The store's entry 4 ('Nothing') is not for sale: it gives 0"}) {
    EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
  }
  // The shared button is left out, since it still sells entry 0 and has to stay usable.
  for (engine::Button* refused : {gift, theft, nothing}) {
    EXPECT_FALSE(refused->interactable) << refused->Owner().Name();
  }
  const Dunrik_InventoryManager& inventory = *Dunrik_InventoryManager::Instance();
  const int coins = inventory.Coins();
  const int nitro = inventory.FindItem("nitro")->Amount;
  ASSERT_EQ(harness.Game().Click("Good"), "");
  // Buying both entries on the button would have cost 10 + 20 = 30 coins.
  EXPECT_EQ(inventory.Coins(), coins - 10) << "the shared button buys its first entry alone";
  EXPECT_EQ(inventory.FindItem("nitro")->Amount, nitro + 1);
  // Calls the purchase directly, past the disabled buttons. Entries 2 to 4 were refused, while 99
  // and -1 lie outside the list of five and must not be used as an index.
  for (int id : {2, 3, 4, 99, -1}) {
    store.PurchaseVirtualItem(id);
  }
  EXPECT_EQ(inventory.Coins(), coins - 10) << "a refused entry is never bought";
  EXPECT_EQ(inventory.FindItem("nitro")->Amount, nitro + 1);
}

}  // namespace
