// One entry of the store: a fixed amount of one item kind for a fixed price in coins or gems,
// sold through its button. Plain authored data:
// {"itemName": "nitro", "CurrencyType": "coins", "CurrencyAmount": 150, "AmountToGive": 3,
//  "Icon": "textures/ui/nitro.png", "ItemButton": "Canvas/StorePanel/Entries/nitro-3"};
// every field is required. The button's children "Name", "Price" and "Icon" show the entry.
#pragma once

#include <string>

#include "core/Items.h"
#include "economy/currecytype.h"
#include "platform/engine/AuthoredValue.h"
#include "platform/engine/Button.h"
#include "platform/engine/ObjectRef.h"

struct VirtualItem {
  Items itemName = Items::Coins;
  currecytype CurrencyType = currecytype::coins;
  int CurrencyAmount = 0;  // the price; never negative in an entry that is sold
  int AmountToGive = 0;    // at least 1 in an entry that is sold
  std::string Icon;        // a picture's asset path
  engine::ComponentRef<engine::Button> ItemButton;

  static const engine::RecordFields<VirtualItem>& Fields();
};
