/*
 * Keeps one item list that the manager and the save record share through a shared pointer, so an
 * entry changed here is changed in the record too. Lookups compare the name of each entry's kind
 * with the given name. Coin and gem changes pass through UpdateItem, which ends in SaveItems to
 * write the file.
 */
#include "core/Dunrik_InventoryManager.h"

#include <algorithm>
#include <memory>

#include "core/Dunrik_SaveLoad.h"
#include "core/GameManager.h"
#include "core/SaturatingAdd.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"

namespace {

Dunrik_InventoryManager* instance = nullptr;

}  // namespace

const engine::ComponentType& Dunrik_InventoryManager::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<Dunrik_InventoryManager>("Dunrik_InventoryManager")
          .Field("resetData", &Dunrik_InventoryManager::resetData)
          .Field("items", &Dunrik_InventoryManager::items)
          .Operation("AddCoin", &Dunrik_InventoryManager::AddCoin)
          .Operation("AddGems", &Dunrik_InventoryManager::AddGems);
  return type;
}

Dunrik_InventoryManager* Dunrik_InventoryManager::Instance() {
  return instance;
}

void Dunrik_InventoryManager::OnCreate() {
  if (instance != nullptr) {
    GetEngine().Remove(Owner());
    return;
  }
  instance = this;
  GetEngine().KeepAcrossScenes(Owner());
  // Must come before Initialize, which can point items at the saved list and so drop the authored
  // amounts.
  startingItems_ = *items;
  Initialize();
}

void Dunrik_InventoryManager::OnRemove() {
  // A duplicate being removed must not clear the pointer to the manager that stays.
  if (instance == this) {
    instance = nullptr;
  }
}

void Dunrik_InventoryManager::Initialize() {
  GameManager::Instance().InitializeGame(GetEngine());
  SaveData& save = SaveData::Instance();
  if (save.items->empty() || resetData) {
    // A new game starts with the authored amounts, in a list the record and manager share.
    items = std::make_shared<std::vector<InventoryItem>>(startingItems_);
    save.items = items;
    Dunrik_SaveLoad::SaveProgress();
  } else {
    // Only the pointer is taken, so later changes to items reach the save record without copying
    // back.
    items = save.items;
  }
}

int Dunrik_InventoryManager::SearchItem(std::string_view item_name) const {
  const auto it = std::find_if(items->begin(), items->end(), [item_name](const InventoryItem& e) {
    return engine::NameOf(e.item) == item_name;
  });
  return it == items->end() ? -1 : static_cast<int>(it - items->begin());
}

InventoryItem* Dunrik_InventoryManager::FindItem(std::string_view itemName) const {
  const int index = SearchItem(itemName);
  // The pointer leads into the live list, so it must not be kept across Initialize, which may
  // replace that list.
  return index < 0 ? nullptr : &(*items)[static_cast<std::size_t>(index)];
}

void Dunrik_InventoryManager::UpdateItem(std::string_view itemName, int amount) {
  for (InventoryItem& entry : *items) {
    if (engine::NameOf(entry.item) == itemName) {
      // Adding 100 to 2147483600 gives 2147483647, not a negative balance.
      entry.Amount = SaturatingAdd(entry.Amount, amount);
    }
  }
  SaveItems();
}

void Dunrik_InventoryManager::SaveItems() {
  // Attaches this list to the current record before writing, so the file gets these amounts even
  // if the record held another list.
  SaveData::Instance().items = items;
  Dunrik_SaveLoad::SaveProgress();
}

int Dunrik_InventoryManager::AmountOf(std::string_view itemName) const {
  const InventoryItem* entry = FindItem(itemName);
  return entry != nullptr ? entry->Amount : 0;
}

bool Dunrik_InventoryManager::CoinsCheck(int amount) const {
  // A missing entry reads as a balance of 0, which would pass a check for 0 coins; the lookup
  // makes the check fail in that case.
  return FindItem(engine::NameOf(Items::Coins)) != nullptr && Coins() >= amount;
}

bool Dunrik_InventoryManager::GemsCheck(int amount) const {
  return FindItem(engine::NameOf(Items::Gems)) != nullptr && Gems() >= amount;
}

int Dunrik_InventoryManager::Coins() const {
  return AmountOf(engine::NameOf(Items::Coins));
}

int Dunrik_InventoryManager::Gems() const {
  return AmountOf(engine::NameOf(Items::Gems));
}

void Dunrik_InventoryManager::AddCoin(int amount) {
  UpdateItem(engine::NameOf(Items::Coins), amount);
}

void Dunrik_InventoryManager::AddGems(int amount) {
  UpdateItem(engine::NameOf(Items::Gems), amount);
}
