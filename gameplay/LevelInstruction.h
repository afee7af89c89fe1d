// The objective panel's typing effect: writes the level's objective letter by letter on game
// time, then shows the panel's confirm button. Lives as long as its scene.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

class LevelInstruction : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  void ShowObjective(const std::string& objective);

  float delay = 0.01f;  // seconds between letters
  engine::ObjectRef okBtn;
  engine::ComponentRef<engine::Text> objectiveText;
};
