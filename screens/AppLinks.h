// The web addresses the game opens, authored in the resource "Settings/AppLinks".
#pragma once

#include <string>

#include "platform/engine/AuthoredValue.h"

namespace engine {
class Engine;
}

struct AppLinks {
  std::string privacyPolicyUrl;

  static const engine::RecordFields<AppLinks>& Fields();
  // Reads the resource; a missing or faulty one is logged and gives empty addresses, which
  // the device refuses to open.
  static AppLinks Load(engine::Engine& engine);
};
