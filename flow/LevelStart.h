// The loading routine every forward move goes through: an optional interstitial, a fixed wait
// in real time (whatever the game clock does), then a background load whose progress fills
// the bar (a reading of 0.9 or more shows a full bar). The caller shows its loading panel
// first. Started by a screen, it ends with that screen's scene.
#pragma once

#include <string>

#include "platform/engine/Image.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace engine {
class Engine;
}

struct LevelStartSettings {
  bool showInterstitial = false;  // "Loading Screen" placement
  engine::RealSeconds wait{3.0};
  std::string sceneName;
  engine::ComponentRef<engine::Image> fillBar;
};

engine::Routine LevelStart(engine::Engine& engine, LevelStartSettings settings);
