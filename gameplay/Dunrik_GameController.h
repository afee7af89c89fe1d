// The level controller of the gameplay scene: sets up the chosen mode's chosen level, runs its
// countdown and objective sequence, decides the outcome, pays the rewards and leaves the level.
// One per gameplay scene, tagged "GameController"; lives as long as its scene.
#pragma once

#include "platform/engine/Component.h"

class Dunrik_GameController : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // The decision after a completion report (reason 0) or a loss report (its reason index).
  void OnLevelCheck(int reasonIndex);
  // The level being played, 1-based.
  int SpecifyCurrentLevel() const;
  // The countdown is paused while set.
  bool TimerPaused = false;
};
