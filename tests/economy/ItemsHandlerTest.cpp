// The item list inside the shipped store of the main menu: a row per inventory entry in order,
// refreshed once a second of real time while shown (a frozen game clock too) and not while
// hidden, the rows made once for the panel's lifetime, an empty inventory making none until a
// showing finds entries, and a showing that reads nothing back from the save file.
#include "economy/ItemsHandler.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "core/Dunrik_InventoryManager.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "tests/fixtures/GameHarness.h"

namespace {

constexpr std::string_view kContent = "Canvas/StorePanel/ItemsArea/ItemsPanel/Content";
constexpr int kFramesPerSecond = 60;

class ItemsHandlerTest : public ::testing::Test {
 protected:
  ItemsHandlerTest() {
    harness.Game().Start("MainMenu");
    harness.Game().Frame();
  }

  void OpenStore() {
    ASSERT_EQ(harness.Game().Click("Canvas/Store"), "");
    harness.Game().Frame();
  }
  void CloseStore() { ASSERT_EQ(harness.Game().Click("Canvas/StorePanel/Close"), ""); }
  std::size_t Rows() { return harness.Engine().FindByPath(kContent)->ChildCount(); }
  std::string Row(std::string_view kind) {
    return harness.TextAt(std::string(kContent) + "/" + std::string(kind) + "/Amount");
  }
  Dunrik_InventoryManager& Inventory() { return *Dunrik_InventoryManager::Instance(); }
  const ItemsHandler& List() {
    return *harness.Engine()
                .FindByPath("Canvas/StorePanel/ItemsArea/ItemsPanel")
                ->GetComponent<ItemsHandler>();
  }

  GameHarness harness;
};

TEST_F(ItemsHandlerTest, EveryEntryHasARowRefreshedOnceASecondWhileShown) {
  OpenStore();
  const std::vector<InventoryItem>& items = *Inventory().items;
  ASSERT_EQ(Rows(), items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const engine::SceneObject& row = *harness.Engine().FindByPath(kContent)->Child(i);
    SCOPED_TRACE(row.Name());
    EXPECT_EQ(harness.TextAt(row.Path() + "/Name"), engine::NameOf(items[i].item)) << "in order";
    EXPECT_EQ(harness.TextAt(row.Path() + "/Amount"), std::to_string(items[i].Amount));
  }

  const int bullets = Inventory().FindItem("Bullet")->Amount;
  harness.Engine().Time().SetTimeScale(0.0);
  Inventory().UpdateItem("Bullet", 5);
  harness.Game().Frames(kFramesPerSecond / 2);
  EXPECT_EQ(Row("Bullet"), std::to_string(bullets)) << "not before the second is up";
  harness.Game().Frames(kFramesPerSecond / 2 + 1);
  EXPECT_EQ(Row("Bullet"), std::to_string(bullets + 5)) << "on real time";

  CloseStore();
  Inventory().UpdateItem("Bullet", 5);
  harness.Game().Wait(3.0);
  EXPECT_EQ(Row("Bullet"), std::to_string(bullets + 5)) << "no refresh while hidden";
  OpenStore();
  EXPECT_EQ(Row("Bullet"), std::to_string(bullets + 10)) << "refreshed as it shows";
  EXPECT_EQ(Rows(), items.size()) << "the same rows, not a second set";
}

TEST_F(ItemsHandlerTest, AnEmptyInventoryMakesNoRowsUntilAShowingFindsEntries) {
  const std::vector<InventoryItem> held = *Inventory().items;
  Inventory().items->clear();
  OpenStore();
  harness.Game().Wait(3.0);
  EXPECT_EQ(Rows(), 0u);
  EXPECT_TRUE(List().showing()) << "its loop goes on waiting";
  EXPECT_FALSE(List().isInventory());

  CloseStore();
  EXPECT_FALSE(List().showing());
  *Inventory().items = held;
  OpenStore();
  EXPECT_EQ(Rows(), held.size());
  EXPECT_EQ(Row("nitro"), std::to_string(held.back().Amount));
}

TEST_F(ItemsHandlerTest, ShowingTheListLeavesTheSaveFileAsItIs) {
  // Every change is written through, so the list has nothing to read back; a file edited
  // meanwhile must not reset the progress the managers hold.
  const int coins = Inventory().Coins();
  std::ofstream(harness.SavePath()) << "{}";
  engine::ScopedLogCapture log;
  OpenStore();
  harness.Game().Wait(2.0);
  EXPECT_EQ(Inventory().Coins(), coins);
  EXPECT_EQ(Row("Coins"), std::to_string(coins));
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

}  // namespace
