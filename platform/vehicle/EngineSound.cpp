/*
 * Each frame OnUpdate derives how hard the engine pulls and which pitch suits the speed, eases
 * both towards those targets and writes pitch and volume to the audio source. OnShow restarts the
 * eased state from idle and takes the current speed as the previous one, so a car shown while
 * moving does not read as a burst of acceleration.
 */
#include "platform/vehicle/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/AudioSource.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputState.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/CarController.h"

namespace vehicle {

namespace {
constexpr float kKmhPerMetrePerSecond = 3.6f;
}  // namespace

const engine::ComponentType& EngineSound::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<EngineSound>("EngineSound")
          .Field("idlePitch", &EngineSound::idlePitch)
          .Field("topPitch", &EngineSound::topPitch)
          .Field("pullPitch", &EngineSound::pullPitch)
          .Field("idleVolume", &EngineSound::idleVolume)
          .Field("fullVolume", &EngineSound::fullVolume)
          .Field("response", &EngineSound::response);
  return type;
}

void EngineSound::OnStart() {
  if (Owner().GetComponent<CarController>() == nullptr ||
      Owner().GetComponent<engine::AudioSource>() == nullptr) {
    engine::LogWarning("EngineSound on '" + Owner().Name() +
                       "' needs a CarController and an AudioSource on its object; it stays silent");
  }
}

void EngineSound::OnShow() {
  const auto* car = Owner().GetComponent<CarController>();
  previousKmh_ = car != nullptr ? std::abs(car->SpeedKmh()) : 0.0f;
  pull_ = 0.0f;
  pitch_ = idlePitch;
  volume_ = idleVolume;
  // Set at once, so the hum never starts at the source's authored pitch.
  if (auto* source = Owner().GetComponent<engine::AudioSource>()) {
    source->pitch = pitch_;
    source->volume = volume_;
  }
}

void EngineSound::OnUpdate() {
  const auto* car = Owner().GetComponent<CarController>();
  auto* source = Owner().GetComponent<engine::AudioSource>();
  const auto seconds = static_cast<float>(GetEngine().Time().Delta().value);
  // Time that stands still must leave here, because PullNow divides by seconds.
  if (car == nullptr || source == nullptr || seconds <= 0.0f) {
    return;
  }
  const float speedKmh = std::abs(car->SpeedKmh());
  // The exponential makes easing independent of frame rate: with response 0.12, one frame of 0.12
  // s covers about 63% of the gap, and so do two of 0.06 s. A response of zero or less jumps
  // straight to the target.
  const float blend = response > 0.0f ? 1.0f - std::exp(-seconds / response) : 1.0f;
  // The order matters: PullNow needs the old previousKmh_, and TargetPitch below reads the pull_
  // just eased.
  pull_ += (PullNow(*car, speedKmh, seconds) - pull_) * blend;
  pitch_ += (TargetPitch(*car, speedKmh) - pitch_) * blend;
  // Volume needs no easing of its own, as it follows the already eased pull_.
  volume_ = idleVolume + (fullVolume - idleVolume) * pull_;
  previousKmh_ = speedKmh;
  source->pitch = pitch_;
  source->volume = volume_;
}

float EngineSound::PullNow(const CarController& car, float speedKmh, float seconds) const {
  const float gained = (speedKmh - previousKmh_) / kKmhPerMetrePerSecond;
  // Gaining 1.8 km/h in 0.25 s is 2 m/s², a pull of 0.5. Slowing down gives a negative value,
  // which the clamp below turns into 0.
  float pull = gained / seconds / kFullPullAcceleration;
  // The player hears the pedal at once, also against a wall where the car cannot speed up.
  if (car.playerInput && car.HasControl()) {
    pull = std::max(pull, std::abs(GetEngine().Input().GetAxis(engine::Axis::Throttle)));
  }
  return std::clamp(pull, 0.0f, 1.0f);
}

float EngineSound::TargetPitch(const CarController& car, float speedKmh) const {
  // The floor of 1 avoids dividing by zero. With the default pitches, half of top speed gives
  // 1.375 before the pull is added.
  const float share = std::clamp(speedKmh / std::max(car.maxSpeedKmh, 1.0f), 0.0f, 1.0f);
  return idlePitch + (topPitch - idlePitch) * share + pullPitch * pull_;
}

}  // namespace vehicle
