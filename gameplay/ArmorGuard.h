// Armour in a level: the first crash that would lose the level (a loss reason among
// crashReasons, such as driving into the water) costs one armour of the inventory instead, once
// per level. The level plays on: the HUD says so, it is heard, and the car is put back where it
// drove on the ground rewindSeconds before, at rest. Without armour, after the one rescue of a
// level and for any other reason the loss counts as reported. Guards the level's run from its
// start to its removal; where the car drove is sampled every physics step on game time.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "gameplay/Dunrik_GameController.h"
#include "gameplay/HudMessage.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Time.h"

class ArmorGuard : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  engine::ComponentRef<Dunrik_GameController> controller;
  std::vector<int> crashReasons;  // indexes of the controller's loss reasons
  engine::ComponentRef<HudMessage> message;
  std::string savedClip = "sounds/armor.wav";
  float rewindSeconds = 3.0f;  // game time

  // The loss guard: true when this loss was a crash that a held armour took.
  bool TakeCrash(int reasonIndex);
  // An armour took a crash in this level.
  bool Used() const { return used_; }

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;
  // The car is put back in the frame of the rescue, after the physics step that reported it.
  void OnUpdate() override;
  void OnRemove() override;

 private:
  struct Spot {
    engine::GameSeconds at;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  engine::SceneObject* Car() const;
  void PutCarBack();

  bool used_ = false;
  bool putBack_ = false;
  std::deque<Spot> spots_;  // where the car drove on the ground, oldest first
};
