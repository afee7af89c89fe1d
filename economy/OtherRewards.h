// A rewarded-video reward whose whole effect is its follow-up actions; a control may start it by
// its name, unique within its component. Plain authored data: {"name": "...", "AfterReward":
// [calls], "message": "...", "rewardButton": "..."}; the button is optional.
#pragma once

#include <string>

#include "economy/RewardItem.h"

struct OtherRewards : RewardItem {
  std::string name;

  static const engine::RecordFields<OtherRewards>& Fields();
};
