/*
 * Sells the entries of VirtualItems for coins or gems held in the inventory. OnStart fills in each
 * entry's button and wires its press to PurchaseVirtualItem, which checks the entry and the
 * balance, changes the inventory, saves it and refreshes the display. Refusal decides what may be
 * sold, both at wiring and at each purchase. OnShow redraws the balances whenever the store
 * appears.
 */
#include "economy/Dunrik_StoreManager.h"

#include <algorithm>
#include <string_view>

#include "core/BalanceTexts.h"
#include "core/Dunrik_InventoryManager.h"
#include "core/SaturatingAdd.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace {

// The T of the entry button's child; nullptr, with an error line when the child is required,
// when the button has none.
template <typename T>
T* EntryPart(const engine::SceneObject& button, std::string_view child, bool required) {
  // A missing child and a child without the component end alike, as nullptr; ShowEntry then skips
  // that part and the entry stays for sale.
  const engine::SceneObject* object = button.FindChild(child);
  T* part = object != nullptr ? object->GetComponent<T>() : nullptr;
  if (part == nullptr && required) {
    engine::LogError("The store's entry button '" + button.Name() + "' has no \"" +
                     std::string(child) + "\" " + std::string(T::StaticType().Name()));
  }
  return part;
}

}  // namespace

const engine::ComponentType& Dunrik_StoreManager::StaticType() {
  using C = Dunrik_StoreManager;
  static const engine::ComponentType type = engine::ComponentType::Define<C>("Dunrik_StoreManager")
                                                .RequiredField("message", &C::message)
                                                .Field("VirtualItems", &C::VirtualItems)
                                                .Field("totalCoins", &C::totalCoins)
                                                .Field("totalGems", &C::totalGems)
                                                .Field("itemsList", &C::itemsList)
                                                .Operation("ShowMessage", &C::ShowMessage)
                                                .Operation("CloseStore", &C::CloseStore)
                                                .Operation("ShowBalances", &C::ShowBalances);
  return type;
}

void Dunrik_StoreManager::OnStart() {
  InitializeStore();
}

void Dunrik_StoreManager::OnShow() {
  ShowBalances();
}

void Dunrik_StoreManager::InitializeStore() {
  // Buttons that already sell an entry. With entries 0 and 2 on one button, 2 is refused, and this
  // list keeps the button pressable for 0.
  std::vector<const engine::Button*> selling;
  for (std::size_t i = 0; i < VirtualItems.size(); ++i) {
    engine::Button* button = VirtualItems[i].ItemButton.Get();
    if (button == nullptr) {
      continue;
    }
    if (const std::optional<std::string> why = Refusal(i)) {
      engine::LogError("The store's entry " + std::to_string(i) + " ('" + button->Owner().Name() +
                       "') is not for sale: " + *why);
      // A button that sells an earlier entry goes on selling it.
      if (std::find(selling.begin(), selling.end(), button) == selling.end()) {
        button->SetInteractable(false);
      }
      continue;
    }
    ShowEntry(VirtualItems[i]);
    selling.push_back(button);
    // The button may outlive the store; a press after it is gone buys nothing.
    button->onClick.AddAction([self = Owner().Ref(), this, id = static_cast<int>(i)] {
      if (self) {
        // The id is the entry's position at start, so reordering VirtualItems later would make the
        // button sell a different entry.
        PurchaseVirtualItem(id);
      }
    });
  }
}

// Returns the reason an entry cannot be sold, or nullopt when it can. A price of 0 passes, so an
// entry may be free. Of entries sharing a button only the first can pass, since each is compared
// with the ones before it.
std::optional<std::string> Dunrik_StoreManager::Refusal(std::size_t id) const {
  const VirtualItem& entry = VirtualItems[id];
  // A negative price would pay the buyer, and a negative amount take the item below zero.
  if (entry.CurrencyAmount < 0) {
    return "its price " + std::to_string(entry.CurrencyAmount) + " is negative";
  }
  if (entry.AmountToGive < 1) {
    return "it gives " + std::to_string(entry.AmountToGive);
  }
  // One press would buy both entries and charge twice.
  for (std::size_t other = 0; other < id; ++other) {
    if (VirtualItems[other].ItemButton.Get() == entry.ItemButton.Get()) {
      return "its button already sells entry " + std::to_string(other);
    }
  }
  return std::nullopt;
}

void Dunrik_StoreManager::ShowEntry(const VirtualItem& entry) const {
  const engine::SceneObject& button = entry.ItemButton->Owner();
  if (auto* name = EntryPart<engine::Text>(button, "Name", true)) {
    name->SetText(engine::NameOf(entry.itemName));
  }
  if (auto* price = EntryPart<engine::Text>(button, "Price", true)) {
    price->SetText(std::to_string(entry.CurrencyAmount));
  }
  if (auto* icon = EntryPart<engine::Image>(button, "Icon", true)) {
    icon->sprite = entry.Icon;
  }
  if (auto* amount = EntryPart<engine::Text>(button, "Amount", false)) {
    amount->SetText("x" + std::to_string(entry.AmountToGive));
  }
}

// The checks come before the first change, so a refused purchase leaves the inventory as it was.
// With 500 coins, a price of 120 and 3 pieces given, an item count of 2 becomes 5 and the coins
// become 380.
void Dunrik_StoreManager::PurchaseVirtualItem(int id) {
  // The range is tested first because Refusal indexes VirtualItems without a check of its own.
  if (id < 0 || static_cast<std::size_t>(id) >= VirtualItems.size() ||
      Refusal(static_cast<std::size_t>(id))) {
    return;
  }
  Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance();
  if (inventory == nullptr) {
    return;
  }
  const VirtualItem& entry = VirtualItems[static_cast<std::size_t>(id)];
  const std::string name = engine::NameOf(entry.itemName);
  const int given = inventory->SearchItem(name);
  if (given == -1) {
    ShowMessage("Inventory Item " + name + " not found");
    return;
  }
  const bool gems = entry.CurrencyType == currecytype::gems;
  if (!(gems ? inventory->GemsCheck(entry.CurrencyAmount)
             : inventory->CoinsCheck(entry.CurrencyAmount))) {
    ShowMessage((gems ? "Not Enough Gems to buy " : "Not Enough Coins to buy ") + name);
    return;
  }
  // Goods are added and the price subtracted on the stored entries in turn, so an item that is
  // also the currency nets out: 100 coins spent on 250 coins leaves 150 more.
  InventoryItem& bought = (*inventory->items)[static_cast<std::size_t>(given)];
  bought.Amount = SaturatingAdd(bought.Amount, entry.AmountToGive);
  // Only the entry that was checked pays: a second entry of the currency would otherwise be
  // charged too, and could go below zero.
  inventory->FindItem(engine::NameOf(gems ? Items::Gems : Items::Coins))->Amount -=
      entry.CurrencyAmount;
  // One save after both changes, so goods and price are written together.
  inventory->SaveItems();
  ShowMessage(name + " Added Successfully");
  ShowBalances();
  if (itemsList) {
    itemsList->UpdateInventory();
  }
}

void Dunrik_StoreManager::ShowMessage(const std::string& value) {
  if (!message) {
    return;
  }
  message->SetText(value);
  if (engine::SceneObject* popUp = message.Object()->Parent()) {
    popUp->SetActive(true);
  }
}

void Dunrik_StoreManager::CloseStore() {
  // Sets normal speed and unpaused sound outright, whatever values applied before the store was
  // opened.
  GetEngine().Time().SetTimeScale(1.0);
  GetEngine().Audio().SetPaused(false);
  Owner().SetActive(false);
}

// The leading :: selects the free function; the plain name would find this member, which takes no
// arguments.
void Dunrik_StoreManager::ShowBalances() {
  ::ShowBalances(totalCoins, totalGems);
}
