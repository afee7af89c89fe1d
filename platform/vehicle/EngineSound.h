// The car engine's voice: every frame it sets the pitch and volume of the looping AudioSource
// on its car (the engine hum) from the CarController's speed and how hard the engine pulls.
// Follows changes smoothly on game time, so it holds still while the game is paused.
#pragma once

#include "platform/engine/Component.h"

namespace engine {
class AudioSource;
}

namespace vehicle {

class CarController;

class EngineSound : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Forward acceleration, m/s², that counts as the engine pulling at full throttle.
  static constexpr float kFullPullAcceleration = 4.0f;

  // Authored.
  float idlePitch = 0.75f;  // standing still with the engine idling
  float topPitch = 2.0f;    // at the car's top speed
  float pullPitch = 0.3f;   // added while the engine pulls at full throttle
  float idleVolume = 0.3f;
  float fullVolume = 0.55f;  // pulling at full throttle
  float response = 0.12f;    // seconds to follow most of a change

  // How hard the engine pulls now, 0..1: the driver's throttle for a car the player drives,
  // otherwise the car's forward acceleration as a share of kFullPullAcceleration.
  float Pull() const { return pull_; }
  float Pitch() const { return pitch_; }
  float Volume() const { return volume_; }

 protected:
  void OnStart() override;
  void OnShow() override;
  void OnUpdate() override;

 private:
  float PullNow(const CarController& car, float speedKmh, float seconds) const;
  float TargetPitch(const CarController& car, float speedKmh) const;

  float pull_ = 0.0f;
  float pitch_ = 0.0f;
  float volume_ = 0.0f;
  float previousKmh_ = 0.0f;
};

}  // namespace vehicle
