// The parts of one mode entry that the mode selection screen writes: its name text, its button,
// its lock mark and its watch-ad control, authored on the entry (the ModeItem template and each
// fixed slot) as references, so an entry that lacks one fails its scene's or template's load.
// Written by nobody; lives as long as its entry.
#pragma once

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

class ModeItem : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored; all but watchAdBtn are required.
  engine::ComponentRef<engine::Text> modeNameText;  // the entry's name text
  engine::ComponentRef<engine::Button> ModeButton;  // on the entry object itself (".")
  engine::ObjectRef lockStatus;                     // the "lock status" child
  engine::ObjectRef watchAdBtn;                     // the "watch Ad" child, when it has one
};
