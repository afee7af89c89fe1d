// The gameplay screen's authored sounds: background music objects (looping sources that play
// while shown), the end-of-level clips played on the effects source, and the last-seconds
// warning object. Plain authored data.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/ObjectRef.h"

struct SFX_Objects {
  std::vector<engine::ObjectRef> BGMusicLoops;
  std::string LevelCompleteSFX;  // clip paths, e.g. "sounds/level_complete.wav"
  std::string LevelFailedSFX;
  engine::ObjectRef CountDown;  // plays the warning sound while shown

  static const engine::RecordFields<SFX_Objects>& Fields();
};
