// The parts of one mode entry that the mode selection screen writes: its name text, its button,
// its lock mark and its watch-ad control. Built by the screen at every (re)build from the entry
// object; each reference turns empty when the entry is removed.
#pragma once

#include "platform/engine/Button.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

struct ModeItem {
  engine::ComponentRef<engine::Text> modeNameText;  // first text of the entry or its descendants
  engine::ComponentRef<engine::Button> ModeButton;  // on the entry object itself
  engine::ObjectRef lockStatus;                     // the "lock status" child
  engine::ObjectRef watchAdBtn;                     // the "watch Ad" child; empty when it has none
};
