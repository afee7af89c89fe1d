/*
 * Both balances are read when the call is made, so a screen has to call again after a change to
 * show the new amounts.
 */
#include "core/BalanceTexts.h"

#include <string>

#include "core/Dunrik_InventoryManager.h"

void ShowBalances(const engine::ComponentRef<engine::Text>& coins,
                  const engine::ComponentRef<engine::Text>& gems) {
  const Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance();
  if (inventory == nullptr) {
    return;
  }
  if (coins) {
    coins->SetText(std::to_string(inventory->Coins()));
  }
  if (gems) {
    gems->SetText(std::to_string(inventory->Gems()));
  }
}
