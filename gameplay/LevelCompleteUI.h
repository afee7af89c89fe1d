// The completion panel's authored texts (the earned amounts carry a counting text) and the
// reward kind that the rewarded video doubles. Plain authored data.
#pragma once

#include "gameplay/RewardTypes.h"
#include "platform/engine/AuthoredValue.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

struct LevelCompleteUI {
  engine::ComponentRef<engine::Text> coinsEarned;  // with a NumberCounter on the same object
  engine::ComponentRef<engine::Text> gemsEarned;   // with a NumberCounter on the same object
  engine::ComponentRef<engine::Text> timeSpent;
  RewardTypes adRewardType = RewardTypes::Coins;

  static const engine::RecordFields<LevelCompleteUI>& Fields();
};
