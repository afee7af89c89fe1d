// One authored level of a mode: its objects (child 0 is the race route), the objective text,
// items, objectives in order, the countdown and the reward bands. Plain authored data.
#pragma once

#include <string>
#include <vector>

#include "gameplay/ItemSpawner.h"
#include "gameplay/Objectives_Info.h"
#include "gameplay/Reward_Data.h"
#include "platform/engine/AuthoredValue.h"
#include "platform/engine/ObjectRef.h"

struct Level_Data {
  engine::ObjectRef LevelObject;  // shown only while this level is played
  std::string levelObjective = "Level Objective";
  std::vector<ItemSpawner> Items;
  std::vector<Objectives_Info> Objectives;  // completed in list order
  bool isTimeBased = false;
  // The countdown's length; also the base of the reward bands, timed or not.
  int Minutes = 0;
  int Seconds = 0;
  bool GiveReward = false;
  std::vector<Reward_Data> RewardLevels;

  static const engine::RecordFields<Level_Data>& Fields();
};
