// A tutorial step that explains and ends by itself, showTime seconds of game time after it
// becomes current (a frozen game clock holds it). Each time it becomes current it waits
// afresh, also when its manager starts over on the same screen; leaving it drops the wait.
#pragma once

#include "platform/engine/Routine.h"
#include "tutorials/Tutorial.h"

class InstructionTutorial : public Tutorial {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  float showTime = 3.0f;  // seconds of game time

  // Run time: the end of this showing is scheduled.
  bool started = false;

  // The first call after the step became current schedules its end; later ones do nothing.
  void CheckIfHappening() override;

 protected:
  // Every showing: the step becomes current, and its end is not scheduled yet.
  void OnShow() override;

 private:
  engine::Routine EndAfterShowTime();
};
