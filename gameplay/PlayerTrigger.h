// A trigger zone that reacts to the player's car: fires afterEvent when it enters and
// onTriggerExitEvent when it leaves; a police-chase zone also starts the chasing car below it,
// switches itself off for good and, on level 1, shows the chase cut-scene over a frozen game
// clock (Lights.Resume unfreezes it). Runs inside the physics step that reports the contact.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ObjectRef.h"

class PlayerTrigger : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  std::string PlayerTag = "Player";
  engine::Event afterEvent;
  engine::Event onTriggerExitEvent;
  bool ChaseByPolice = false;
  engine::ObjectRef Cutseen;

 protected:
  void OnTriggerEnter(engine::SceneObject& other) override;
  void OnTriggerExit(engine::SceneObject& other) override;

 private:
  void StartChase();
  void SwitchOffZone();
  int CurrentLevel() const;
};
