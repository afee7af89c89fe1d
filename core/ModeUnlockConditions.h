// One authored unlock condition of a mode: enough completed levels of another mode.
#pragma once

#include "core/ModeTypes.h"
#include "platform/engine/AuthoredValue.h"

struct ModeUnlockConditions {
  ModeTypes modeType = ModeTypes::Default;  // the mode whose progress counts
  int levels = 0;                           // completed levels it needs

  static const engine::RecordFields<ModeUnlockConditions>& Fields();
};
