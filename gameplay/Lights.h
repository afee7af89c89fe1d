// Police-siren lights that also close the chase cut-scene: each showing turns on one of the
// object's two variants (children 0 and 1) at random; every frame the red and blue groups
// strobe by the real clock, so they go on over a frozen game clock, and Fade is shown once
// the cut-scene has stopped playing. Resume hides both variants and unfreezes the game clock.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/CutscenePlayer.h"
#include "platform/engine/Light.h"
#include "platform/engine/ObjectRef.h"

class Lights : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  std::vector<engine::ComponentRef<engine::Light>> redLights;
  std::vector<engine::ComponentRef<engine::Light>> blueLights;
  engine::ComponentRef<engine::CutscenePlayer> Drictor;
  engine::ObjectRef Fade;

  // Ends the frozen chase cut-scene: variants hidden, time scale back to 1.
  void Resume();

 protected:
  void OnShow() override;
  void OnUpdate() override;

 private:
  void ShowFadeWhenDone();
  void Flash(double realSeconds, float realDelta);
};
