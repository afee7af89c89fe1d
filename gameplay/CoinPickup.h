// A coin on the road that the player's car picks up: its trigger zone's event calls Collect,
// which counts the coin as picked up and hides it for the rest of the level. The HUD counts
// the level's coins by their pickups. Lives as long as its level object.
#pragma once

#include "platform/engine/Component.h"

class CoinPickup : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Once per coin; a second call does nothing.
  void Collect();
  bool Collected() const { return collected_; }

 private:
  bool collected_ = false;
};
