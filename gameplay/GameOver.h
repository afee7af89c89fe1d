// One authored failure reason of the level controller, chosen by its index in the controller's
// list: the picture and the text the failure panel shows. Plain authored data.
#pragma once

#include <string>

#include "platform/engine/AuthoredValue.h"

struct GameOver {
  std::string Icon;  // picture path, e.g. "textures/ui/time_up.png"
  std::string Reason;

  // Authored as {"Icon": "...", "Reason": "..."}.
  static const engine::RecordFields<GameOver>& Fields();
};
