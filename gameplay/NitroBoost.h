// Nitro in a level: the Nitro key (Shift, a gamepad's X) or the HUD's nitro button spends one
// nitro of the inventory on a boost of boostSeconds of game time: the player's car is pushed
// forwards on top of its engine, a flame shows behind it and the boost is heard. One boost at a
// time, and only while the level is played with its clock running (LevelItems::CanUse). The
// button is shown while the level is played, with the nitro held, and can be pressed while a
// boost can start. The key and the button are read every frame, the push applied every physics
// step; lives as long as its scene.
#pragma once

#include <string>

#include "gameplay/Dunrik_GameController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TemplateRef.h"
#include "platform/engine/Text.h"

class NitroBoost : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  engine::ComponentRef<Dunrik_GameController> controller;
  engine::ComponentRef<engine::Button> button;   // the HUD's nitro button; calls UseNitro
  engine::ComponentRef<engine::Text> countText;  // the nitro held, "x3"
  engine::TemplateRef flame;                     // put behind the car for each boost
  std::string boostClip = "sounds/nitro.wav";
  float boostSeconds = 3.0f;       // game time
  float boostAcceleration = 6.0f;  // m/s² forwards, while the wheels touch the ground
  float boostExtraKmh = 40.0f;     // the push stops this far above the car's own top speed

  // Spends one nitro and starts a boost; nothing at all when none can start (see CanBoost).
  void UseNitro();
  // The level can be played now, no boost is under way, a nitro is held and the car is placed.
  bool CanBoost() const;
  bool Boosting() const { return boosting_; }

 protected:
  // Every frame: a press of the Nitro key, the button's state and the flame's flicker.
  void OnUpdate() override;
  void OnPhysicsStep() override;

 private:
  engine::SceneObject* Car() const;
  engine::Routine Boost();
  void ShowFlame(engine::SceneObject& car, bool shown);
  void ShowButton();

  bool boosting_ = false;
  engine::ObjectRef flame_;  // the copy on the car, made at the first boost
};
