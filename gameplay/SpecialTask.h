// One authored named task of the task manager: the level it belongs to and what its completion
// sets off. Plain authored data; the task manager reads it and never writes it.
#pragma once

#include <string>

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/Event.h"

struct SpecialTask {
  std::string taskName;
  int levelNo = 1;  // 1-based
  engine::Event onTaskCompleted;

  // Authored as {"taskName": "...", "levelNo": 2, "onTaskCompleted": [calls]}.
  static const engine::RecordFields<SpecialTask>& Fields();
};
