// The inventory as the shipped game sets it up: seeding, adopting, spending and saving.
#include <limits>

#include <gtest/gtest.h>

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "tests/fixtures/GameHarness.h"

namespace {

// Members are built before the constructor body runs, so Launch can already use harness. Each test
// therefore begins with a started game whose managers and save file exist.
class Dunrik_InventoryManagerTest : public ::testing::Test {
 protected:
  Dunrik_InventoryManagerTest() { Launch(); }

  // The splash screen's start runs the game's start-up.
  void Launch() {
    harness.Game().Start();
    harness.Game().Frame();
  }

  Dunrik_InventoryManager& Inventory() { return *Dunrik_InventoryManager::Instance(); }
  // Reads the file and not the manager, so a change that stayed in memory fails the check.
  int SavedAmount(std::size_t index) { return harness.SaveFile()["items"][index]["Amount"]; }

  GameHarness harness;
};

TEST_F(Dunrik_InventoryManagerTest, ANewGameIsSeededAndLaterStartsKeepTheSavedAmounts) {
  const auto items = harness.SaveFile()["items"];
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0]["item"], 0);  // Coins first, stored by value
  EXPECT_EQ(items[1]["item"], 1);
  EXPECT_EQ(Inventory().Coins(), items[0]["Amount"]);

  Inventory().AddCoin(-300);
  const int spent = Inventory().Coins();
  EXPECT_EQ(SavedAmount(0), spent) << "on disk when the call returns";

  // The second start must adopt the saved list. Seeding again would bring back an amount 300 above
  // spent.
  harness.Relaunch();
  Launch();
  EXPECT_EQ(Inventory().Coins(), spent);
  EXPECT_EQ(Inventory().items.get(), SaveData::Instance().items.get())
      << "the manager holds the save record's own list";
}

TEST_F(Dunrik_InventoryManagerTest, UpdatesMatchKindNamesExactlyAndAlwaysSave) {
  // This entry goes to the end of the list, so the seeded Coins entry still comes first. Adding 10
  // later takes this one from 5 to 15.
  Inventory().items->push_back({Items::Coins, 5});  // a second Coins entry
  const int coins = Inventory().Coins();
  const int gems = Inventory().Gems();
  // Called only to clear the harness's note of earlier writes, so that the next call tells of
  // UpdateItem alone.
  harness.SaveWritten();

  Inventory().UpdateItem("coins", 100);
  EXPECT_EQ(Inventory().Coins(), coins) << "names compare case-sensitively";
  EXPECT_TRUE(harness.SaveWritten()) << "written although nothing matched";

  Inventory().UpdateItem("Coins", 10);
  EXPECT_EQ(Inventory().Coins(), coins + 10) << "the first entry answers";
  EXPECT_EQ(Inventory().items->back().Amount, 15) << "every entry of the kind grows";
  EXPECT_EQ(Inventory().SearchItem("Coins"), 0);
  EXPECT_EQ(Inventory().SearchItem("Missing"), -1);
  EXPECT_EQ(Inventory().FindItem("Missing"), nullptr);

  // Whatever the seeded amount, gems - gems - 1 is -1. GemsCheck(0) then fails because the balance
  // must be at least the price, just as coins + 10 passes below and coins + 11 does not.
  Inventory().AddGems(-gems - 1);
  EXPECT_EQ(Inventory().Gems(), -1) << "no lower bound; callers check first";
  EXPECT_FALSE(Inventory().GemsCheck(0));
  EXPECT_TRUE(Inventory().CoinsCheck(coins + 10));
  EXPECT_FALSE(Inventory().CoinsCheck(coins + 11));

  Inventory().AddCoin(std::numeric_limits<int>::max());
  EXPECT_EQ(Inventory().Coins(), std::numeric_limits<int>::max()) << "saturates, never wraps";
}

TEST_F(Dunrik_InventoryManagerTest, SettingUpAgainOnAFreshRecordSeedsTheAuthoredAmounts) {
  const auto authored = harness.SaveFile()["items"];
  Inventory().AddCoin(-300);
  Inventory().AddGems(5);

  SaveData::MakeNewCurrent();  // as a progress reset leaves it
  // Initialize has to do two things here: fill the new record's list and point the manager at it.
  // A manager that kept the old list would show right amounts for a while but change a list that
  // is no longer saved, which the pointer comparison at the end catches.
  Inventory().Initialize();
  EXPECT_EQ(harness.SaveFile()["items"], authored) << "not the amounts reached in play";
  EXPECT_EQ(Inventory().Coins(), authored[0]["Amount"]);
  EXPECT_EQ(Inventory().items.get(), SaveData::Instance().items.get());
}

TEST_F(Dunrik_InventoryManagerTest, ForgedNegativeBalancesAreKeptAndNeverWrap) {
  constexpr int kLeast = std::numeric_limits<int>::min();
  constexpr int kMost = std::numeric_limits<int>::max();
  harness.Relaunch();
  *SaveData::Instance().items = {
      {Items::Coins, -500}, {Items::Gems, kLeast}, {Items::nitro, kMost}};
  Dunrik_SaveLoad::SaveProgress();  // a correct digest over values no game writes
  Launch();
  EXPECT_EQ(Inventory().Coins(), -500) << "kept: the checks spend only what they allow";
  EXPECT_EQ(Inventory().Gems(), kLeast);
  EXPECT_FALSE(Inventory().CoinsCheck(0));

  // Each balance already sits at its end of the int range, so one more step in that direction must
  // leave it there.
  Inventory().AddGems(-1);
  Inventory().UpdateItem("nitro", 1);
  EXPECT_EQ(Inventory().Gems(), kLeast);
  EXPECT_EQ(Inventory().FindItem("nitro")->Amount, kMost);
  // This sum fits and is not clamped: -2147483648 + 2147483647 is -1. In the same way the coins go
  // from -500 to 2147483147.
  Inventory().AddGems(kMost);
  EXPECT_EQ(Inventory().Gems(), -1);
  Inventory().AddCoin(kMost);
  EXPECT_EQ(Inventory().Coins(), kMost - 500);
  EXPECT_EQ(SavedAmount(1), -1);
}

}  // namespace
