// The store panel: each authored entry sells a fixed amount of one item kind for a fixed price
// in coins or gems through its button, and what a purchase did shows in the store's own message
// pop-up. The panel's coin and gem balances are shown on every showing and after every purchase,
// and by ShowBalances for a reward paid over the store. The entries' buttons are wired once, on
// the store's first frame; lives as long as its scene.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "economy/ItemsHandler.h"
#include "economy/VirtualItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

class Dunrik_StoreManager : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored. message: the pop-up's line, its parent the pop-up (required); VirtualItems: the
  // entries, their order their ids; the balances and the item list to refresh after a purchase
  // are optional.
  engine::ComponentRef<engine::Text> message;
  std::vector<VirtualItem> VirtualItems;
  engine::ComponentRef<engine::Text> totalCoins;
  engine::ComponentRef<engine::Text> totalGems;
  engine::ComponentRef<ItemsHandler> itemsList;

  // Shows each entry on its button (its kind's name, its price, its picture and, in an "Amount"
  // child when the button has one, "x" and the amount it gives) and has the button buy it. An
  // entry that cannot be sold (a negative price, less than one to give, a button an earlier
  // entry already sells through) is logged as an error and left off its button, which cannot
  // be pressed unless it sells that earlier entry.
  void InitializeStore();
  // Buys entry id: gives its amount to the first inventory entry of its kind and takes the price
  // from the first entry of its currency, the one the balance shows, in one save; else says in
  // the pop-up why not, with nothing changed.
  void PurchaseVirtualItem(int id);
  // Writes the line into the pop-up and shows it; the pop-up's own control hides it.
  void ShowMessage(const std::string& value);
  // The game clock at normal speed and the sound playing, whatever they were, and the panel
  // hidden.
  void CloseStore();
  // Writes the coin and gem balances into their texts; also an authored operation, for a reward
  // paid while the store is shown.
  void ShowBalances();

 protected:
  void OnStart() override;
  void OnShow() override;

 private:
  // Why the entry cannot be sold; none when it can.
  std::optional<std::string> Refusal(std::size_t id) const;
  void ShowEntry(const VirtualItem& entry) const;
};
