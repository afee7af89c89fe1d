// One authored objective of a level: the zone to reach (shown only while the objective is the
// current one) and the instruction line shown meanwhile. Plain authored data.
#pragma once

#include <string>

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/ObjectRef.h"

struct Objectives_Info {
  engine::ObjectRef FinishPoint;  // may be empty (a task or a race completes the objective)
  std::string Instruction;

  // Authored as {"FinishPoint": "...", "Instruction": "Drive to the gas station"}.
  static const engine::RecordFields<Objectives_Info>& Fields();
};
