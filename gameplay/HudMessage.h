// A line the HUD shows for a few seconds of game time, as what an item just did: a new line
// replaces the one shown and starts the time again; the panel hides once the time is up, and
// stays up while the game clock stands still. Lives as long as its scene.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

class HudMessage : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  engine::ObjectRef panel;  // shown with the line
  engine::ComponentRef<engine::Text> text;
  float seconds = 3.0f;  // game time

  void Show(const std::string& line);
};
