// One authored mode of the gameplay scene: its root object, its spawn points and its levels.
// Plain authored data; the level controller plays the first record of the chosen mode.
#pragma once

#include <vector>

#include "core/ModeTypes.h"
#include "gameplay/Level_Data.h"
#include "platform/engine/AuthoredValue.h"
#include "platform/engine/ObjectRef.h"

struct GameModesData {
  ModeTypes modeType = ModeTypes::Default;
  engine::ObjectRef modeObject;       // root of the mode's objects, shown while it is played
  engine::ObjectRef modeSpawnPoints;  // holds the spawn containers that its levels name
  engine::ObjectRef alertObject;      // may be empty; shown when the mode unlocks in play
  std::vector<Level_Data> levels;     // level n at index n-1

  static const engine::RecordFields<GameModesData>& Fields();
};
