// A direction arrow that the car's proximity rays switch off: Offarrow hides the arrow's object
// 6 seconds of real time later, also while the game clock is frozen. Each call starts its own
// wait. Lives as long as its scene.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class OFFArrow : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  static constexpr double kOffDelaySeconds = 6.0;  // real seconds

  void Offarrow();

  // Set by the proximity rays once they have switched this arrow off; never cleared.
  bool running = false;

 private:
  engine::Routine DelayOff();
};
