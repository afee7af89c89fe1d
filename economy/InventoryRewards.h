// A rewarded-video reward that adds an amount of an inventory item. Plain authored data:
// {"item": "Coins", "amount": 50, "rewardButton": "...", "message": "...", "AfterReward": []};
// the button is required.
#pragma once

#include "core/Items.h"
#include "economy/RewardItem.h"

struct InventoryRewards : RewardItem {
  Items item = Items::Coins;
  int amount = 0;

  static const engine::RecordFields<InventoryRewards>& Fields();
};
