// One authored mode definition: the mode, its number of levels and its unlock conditions.
#pragma once

#include <vector>

#include "core/ModeTypes.h"
#include "core/ModeUnlockConditions.h"
#include "platform/engine/AuthoredValue.h"

struct GameModeHandler {
  ModeTypes modeType = ModeTypes::Default;
  int totalLevels = 0;
  std::vector<ModeUnlockConditions> unlockConditions;  // may be empty: always unlocked

  static const engine::RecordFields<GameModeHandler>& Fields();
};
