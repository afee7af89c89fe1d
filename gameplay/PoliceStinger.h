// Bullets and the rifle in a level: the Stinger key (F, a gamepad's Y) or the HUD's stinger
// button fires a stinger from the rifle at the nearest police car chasing the player within
// range: one bullet is spent, a spike strip shows under the police car, it is heard, and the
// police car loses its drive and brakes to a stop for stopSeconds of game time. A rifle is
// needed to fire and is never spent. Without a rifle, a bullet or a chasing police car in range
// nothing is spent and the HUD says why. The button is shown once a police car has given chase
// while a rifle is held, with the bullets held. The level's police cars are gathered once,
// on the first frame it is played; the key and the button are read every frame. Lives as long as
// its scene.
#pragma once

#include <string>
#include <vector>

#include "gameplay/Dunrik_GameController.h"
#include "gameplay/HudMessage.h"
#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/TemplateRef.h"
#include "platform/engine/Text.h"

namespace vehicle {
class CarController;
}

class PoliceStinger : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  static constexpr std::string_view kPoliceTag = "Police";

  // Authored.
  engine::ComponentRef<Dunrik_GameController> controller;
  engine::ComponentRef<engine::Button> button;   // the HUD's stinger button; calls FireStinger
  engine::ComponentRef<engine::Text> countText;  // the bullets held, "x10"
  engine::ComponentRef<HudMessage> message;
  engine::TemplateRef strip;  // the spike strip, put under the stopped police car
  std::string shotClip = "sounds/stinger.wav";
  float rangeMeters = 70.0f;
  float stopSeconds = 4.0f;  // game time

  // Fires at the nearest chasing police car in range. Spends nothing when the level cannot be
  // played now, nor, saying why, without a rifle, a bullet or a police car to stop.
  void FireStinger();
  // The nearest shown police car with its drive on within rangeMeters of the player's car.
  vehicle::CarController* Target() const;
  // A shown police car has had its drive on in this level: the chase is on, also while a
  // stinger holds the car.
  bool Chased();

 protected:
  // Every frame: a press of the Stinger key and the button's state.
  void OnUpdate() override;

 private:
  engine::SceneObject* Car() const;
  void Say(const std::string& line) const;
  void Stop(vehicle::CarController& police);
  void ShowButton();

  bool gathered_ = false;
  bool chased_ = false;
  std::vector<engine::ComponentRef<vehicle::CarController>> police_;
};
