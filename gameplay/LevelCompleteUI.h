// A completion panel's authored texts (the earned amounts carry a counting text), the rows that
// only some levels fill (the time left and the run against the best of a timed level, the
// finishing place of a race; hidden on the others) and the reward kind that the rewarded video
// doubles. Plain authored data.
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
  engine::ObjectRef timeRow;                     // holds timeSpent; shown on timed levels only
  engine::ObjectRef placeRow;                    // shown after a passed race only
  engine::ComponentRef<engine::Text> placeText;  // "1st of 4"
  engine::ObjectRef recordRow;                   // shown on timed levels only
  engine::ComponentRef<engine::Text> runTime;    // this run's time, "0:41.3"
  engine::ComponentRef<engine::Text> bestTime;   // the best, this run's when it is the new one
  engine::ObjectRef newBest;                     // shown when this run became the record

  static const engine::RecordFields<LevelCompleteUI>& Fields();
};
