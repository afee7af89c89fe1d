// One inventory entry, also the reward of a level's time band.
#pragma once

#include "core/Items.h"
#include "platform/engine/AuthoredValue.h"

struct InventoryItem {
  Items item = Items::Coins;
  int Amount = 0;

  // Authored as {"item": "Coins", "Amount": 500}.
  static const engine::RecordFields<InventoryItem>& Fields();

  bool operator==(const InventoryItem&) const = default;
};
