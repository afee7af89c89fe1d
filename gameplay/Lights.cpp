/*
 * Runs a two-colour strobe and the end of a cut-scene. OnShow picks a variant; each OnUpdate first
 * checks whether the cut-scene has ended, then lets Flash choose the target brightness of each
 * group, which MoveToward approaches. Resume is registered as an operation, so it can be called by
 * name.
 */
#include "gameplay/Lights.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"

namespace {

constexpr float kLit = 2.0f;
constexpr float kRiseRate = 50.0f;        // per second: the lights come up within a frame or two
constexpr float kFadeRate = 10.0f;        // per second: they die away more slowly
constexpr double kSlotsPerSecond = 20.0;  // 50-ms slots, lit one in three

void MoveToward(const std::vector<engine::ComponentRef<engine::Light>>& group, float target,
                float factor) {
  // The clamp keeps a long frame from overshooting the target. At 60 frames a second a rise covers
  // about 0.83 of the remaining gap and a fade about 0.17; a rise lasting 20 ms or more lands on
  // the target.
  const float step = std::clamp(factor, 0.0f, 1.0f);
  for (const auto& light : group) {
    if (light) {
      light->SetIntensity(light->intensity + (target - light->intensity) * step);
    }
  }
}

}  // namespace

const engine::ComponentType& Lights::StaticType() {
  static const engine::ComponentType type = engine::ComponentType::Define<Lights>("Lights")
                                                .Field("redLights", &Lights::redLights)
                                                .Field("blueLights", &Lights::blueLights)
                                                .Field("Drictor", &Lights::Drictor)
                                                .Field("Fade", &Lights::Fade)
                                                .Operation("Resume", &Lights::Resume);
  return type;
}

void Lights::OnShow() {
  // Both variants must exist, since the pick may be either index; with fewer, none is turned on.
  if (Owner().ChildCount() < 2) {
    return;
  }
  // The run's seeded source, so a replayed run picks the same variants.
  const std::uint32_t pick = GetEngine().Random()() % 2u;
  Owner().Child(pick)->SetActive(true);
}

void Lights::Resume() {
  for (std::size_t i = 0; i < 2 && i < Owner().ChildCount(); ++i) {
    Owner().Child(i)->SetActive(false);
  }
  GetEngine().Time().SetTimeScale(1.0);
}

void Lights::OnUpdate() {
  const engine::GameTime& time = GetEngine().Time();
  ShowFadeWhenDone();
  Flash(time.RealNow().value, static_cast<float>(time.RealDelta().value));
}

void Lights::ShowFadeWhenDone() {
  // An unset Drictor counts as not playing, so Fade then appears at the first update.
  const bool playing = Drictor && Drictor->IsPlaying();
  if (!playing && Fade && !Fade->ActiveSelf()) {
    Fade->SetActive(true);
  }
}

// Red strobes in even seconds, blue in odd ones.
void Lights::Flash(double realSeconds, float realDelta) {
  // At 2.12 s, floor(42.4) is slot 42, divisible by 3 and so lit, and second 2 is even: red rises.
  // At 2.17 s slot 43 is dark.
  const auto slot = static_cast<std::int64_t>(std::floor(kSlotsPerSecond * realSeconds));
  const bool slotLit = slot % 3 == 0;
  const bool evenSecond = static_cast<std::int64_t>(std::floor(realSeconds)) % 2 == 0;
  if (evenSecond && slotLit) {
    MoveToward(redLights, kLit, kRiseRate * realDelta);
    return;
  }
  MoveToward(redLights, 0.0f, kFadeRate * realDelta);
  // A lit slot in an even second has already returned above, so a lit slot here belongs to an odd
  // second.
  if (slotLit) {
    MoveToward(blueLights, kLit, kRiseRate * realDelta);
  } else {
    MoveToward(blueLights, 0.0f, kFadeRate * realDelta);
  }
}
