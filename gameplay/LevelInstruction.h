// The objective panel's typing effect: writes the level's objective letter by letter on real
// time, then shows the panel's confirm button. The letters keep to real time, because the game
// clock stands still behind the briefing; a long frame shows every letter that fell due in it,
// and hiding the panel stops the typing. Lives as long as its scene.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Text.h"

class LevelInstruction : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Takes the text on this object as objectiveText and types the objective into it, replacing
  // any typing still under way. An empty objective shows okBtn at once.
  void ShowObjective(const std::string& objective);
  // The typing routine: letter i (a whole UTF-8 character) appears i * delay seconds after the
  // start, okBtn once the last letter's wait is over.
  engine::Routine ShowInstruction(std::string objective);

  float delay = 0.01f;  // seconds of real time between letters
  engine::ObjectRef okBtn;
  engine::ComponentRef<engine::Text> objectiveText;

 private:
  void Write(const std::string& text);
};
