// The appear animation of a UI object: after its start delay it grows from nothing to full
// size over its duration, on game time. Rebuild takes the current settings; Restart plays it
// again from the beginning. The window reads Scale() when it draws the object.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

class AppearAnimation : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  void Rebuild();
  void Restart();
  // 0 before the delay has passed, then up to 1. A disabled animation shows the object whole.
  float Scale() const;
  bool IsPlaying() const { return enabled && elapsed_ < startDelay + duration; }

  bool enabled = true;
  float startDelay = 0.0f;  // seconds
  float duration = 0.35f;   // seconds

 protected:
  // The authored settings hold from the start, before any Rebuild.
  void OnCreate() override { Rebuild(); }
  void OnUpdate() override;

 private:
  float elapsed_ = 0.0f;
  float builtDelay_ = 0.0f;
  float builtDuration_ = 0.35f;
};

}  // namespace engine
