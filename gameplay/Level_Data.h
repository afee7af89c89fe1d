// One authored level of a mode: its objects, the spawn container and the route it hands the
// racing kit, the objective text, items, objectives in order, the countdown, the reward bands
// and the rivals' skill in a race. Plain authored data; a level without its spawn container or
// route fails the scene's load.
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
  // Required. The spawn points in order, the player's first; usually under the mode's
  // modeSpawnPoints.
  engine::ObjectRef SpawnContainer;
  engine::ObjectRef Route;  // required; its children are the waypoints in order
  std::string levelObjective = "Level Objective";
  std::vector<ItemSpawner> Items;
  std::vector<Objectives_Info> Objectives;  // completed in list order
  bool isTimeBased = false;
  // The countdown's length; also the base of the reward bands, timed or not.
  int Minutes = 0;
  int Seconds = 0;
  // The rivals' skill in a race (the racing kit's AIDriver skill); 0: the race kit's aiSkill.
  float RivalSkill = 0.0f;
  bool GiveReward = false;
  std::vector<Reward_Data> RewardLevels;

  static const engine::RecordFields<Level_Data>& Fields();
};
