// One authored reward band of a level: what a win pays when the share of the countdown left
// lies in the band. Plain authored data.
#pragma once

#include "core/InventoryItem.h"
#include "platform/engine/AuthoredValue.h"

struct Reward_Data {
  // Percentages (0 to 100) of the level's length left at the win, both inclusive; a fast win
  // has a high percentage.
  int MinTime = 0;
  int MaxTime = 100;
  InventoryItem RewardInfo;

  // Authored as {"MinTime": 0, "MaxTime": 50, "RewardInfo": {"item": "Coins", "Amount": 100}}.
  static const engine::RecordFields<Reward_Data>& Fields();
};
