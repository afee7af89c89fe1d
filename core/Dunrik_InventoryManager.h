// The player's coins, gems and consumable items, looked up by the name of their kind. The
// single inventory manager is created once at start-up from its resource and survives every
// scene change; a second one removes itself at once. Every change is in the save file when
// the call returns.
#pragma once

#include <string_view>
#include <vector>

#include "core/InventoryItem.h"
#include "core/SaveData.h"
#include "platform/engine/Component.h"

class Dunrik_InventoryManager : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // The single inventory manager, or nullptr before start-up created it.
  static Dunrik_InventoryManager* Instance();

  bool resetData = false;  // authored: the authored items replace the saved ones at start-up
  // Authored starting inventory; after set-up the live inventory, the save record's own list.
  SharedList<InventoryItem> items = MakeSharedList<InventoryItem>();

  // Seeds the current save record from the authored starting inventory when it has no items
  // (or resetData is on), else adopts its list. Runs at creation and again after a progress
  // reset replaced the record.
  void Initialize();
  // Position of the first entry of that kind name, or -1.
  int SearchItem(std::string_view item_name) const;
  // The first entry of that kind name, or nullptr.
  InventoryItem* FindItem(std::string_view itemName) const;
  // Adds amount to every entry of that kind name, then saves (also when none matched).
  // Amounts saturate at the 32-bit limits instead of wrapping.
  void UpdateItem(std::string_view itemName, int amount);
  bool CoinsCheck(int amount) const;
  bool GemsCheck(int amount) const;
  // The balance of the first Coins or Gems entry; 0 when there is none.
  int Coins() const;
  int Gems() const;
  void AddCoin(int amount);
  void AddGems(int amount);
  // Puts the list into the save record and writes the save file, as every change above does;
  // for a caller that changed entries it found itself (the store, which gives and charges in
  // one purchase).
  void SaveItems();

 protected:
  void OnCreate() override;
  void OnRemove() override;

 private:
  int AmountOf(std::string_view itemName) const;

  // The authored starting inventory, copied aside at creation: the live list changes with
  // play, and a progress reset seeds the fresh record from this again.
  std::vector<InventoryItem> startingItems_;
};
