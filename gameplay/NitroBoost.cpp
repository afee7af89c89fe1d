/*
 * Turns a held nitro into a timed push on the player's car. The key and the button both end in
 * UseNitro, which checks CanBoost, spends one item and starts the Boost routine. That routine
 * holds boosting_ true for the boost's length, and the flag links the rest: CanBoost refuses a
 * second boost, OnUpdate flickers the flame and OnPhysicsStep pushes the car.
 */
#include "gameplay/NitroBoost.h"

#include <cmath>
#include <numbers>

#include "gameplay/LevelItems.h"
#include "platform/engine/Collider.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/RaceManager.h"
#include "platform/vehicle/CarController.h"

namespace {

// The flame sits this far behind the car's body, at its exhaust's height above the body's floor.
constexpr float kFlameBehind = 0.35f;
constexpr float kFlameHeight = 0.2f;
// Its length flickers by this share, this many times a second.
constexpr float kFlickerShare = 0.25f;
constexpr float kFlickerHz = 7.0f;

}  // namespace

const engine::ComponentType& NitroBoost::StaticType() {
  using N = NitroBoost;
  static const engine::ComponentType type = engine::ComponentType::Define<N>("NitroBoost")
                                                .Field("controller", &N::controller)
                                                .Field("button", &N::button)
                                                .Field("countText", &N::countText)
                                                .Field("flame", &N::flame)
                                                .Field("boostClip", &N::boostClip)
                                                .Field("boostSeconds", &N::boostSeconds)
                                                .Field("boostAcceleration", &N::boostAcceleration)
                                                .Field("boostExtraKmh", &N::boostExtraKmh)
                                                .Operation("UseNitro", &N::UseNitro);
  return type;
}

// Looks the car up afresh at each call, giving null while the controller, the race manager or the
// car is absent.
engine::SceneObject* NitroBoost::Car() const {
  const racing::RaceManager* races = controller ? controller->Racemanager.Get() : nullptr;
  return races != nullptr ? races->PlayerCar() : nullptr;
}

// The controller is tested first because the next test dereferences it.
bool NitroBoost::CanBoost() const {
  return controller && LevelItems::CanUse(*controller.Get()) && !boosting_ &&
         LevelItems::Held(Items::nitro) >= 1 && Car() != nullptr;
}

void NitroBoost::UseNitro() {
  // Spending comes last in the condition, so a refused boost costs nothing.
  if (!CanBoost() || !LevelItems::Spend(Items::nitro)) {
    return;
  }
  StartRoutine(Boost());
  LevelItems::PlaySound(*controller.Get(), boostClip);
  ShowButton();
}

engine::Routine NitroBoost::Boost() {
  boosting_ = true;
  if (engine::SceneObject* car = Car()) {
    ShowFlame(*car, true);
  }
  // The wait is in game time, so a frozen game clock also holds the boost.
  co_await engine::WaitForSeconds(engine::GameSeconds{boostSeconds});
  boosting_ = false;
  // Asks for the car again instead of keeping the pointer across the wait, during which the car
  // may have changed or gone.
  if (engine::SceneObject* car = Car()) {
    ShowFlame(*car, false);
  }
}

void NitroBoost::ShowFlame(engine::SceneObject& car, bool shown) {
  // The copy is made only when a flame is to be shown and none exists yet; later boosts reuse it,
  // and hiding never creates one.
  if (!flame_ && shown && flame) {
    engine::SceneObject* copy = GetEngine().Instantiate(*flame.source, &car);
    flame_ = copy != nullptr ? copy->Ref() : engine::ObjectRef();
    // Behind the body's tail, low, whatever the car's size.
    const auto* body = car.GetComponent<engine::Collider>();
    // Without a collider the copy keeps the position it was created with. For a body centred at y
    // 0.7, z 0 and sized 1.0 high, 4.0 long, the flame goes to y 0.4, z -2.35.
    if (copy != nullptr && body != nullptr) {
      copy->LocalTransform().localPosition = {0.0f,
                                              body->center.y - body->size.y * 0.5f + kFlameHeight,
                                              body->center.z - body->size.z * 0.5f - kFlameBehind};
    }
  }
  engine::SetShown(flame_, shown);
}

void NitroBoost::OnUpdate() {
  if (GetEngine().Input().WasPressed(engine::Key::Nitro)) {
    UseNitro();
  }
  ShowButton();
  if (boosting_ && flame_) {
    const double t = GetEngine().Time().Now().value;
    // The sine swings the length between 0.75 and 1.25 around the authored 1. It follows game
    // time, so the flicker stops with the clock.
    const float length =
        1.0f +
        kFlickerShare * static_cast<float>(std::sin(t * 2.0 * std::numbers::pi * kFlickerHz));
    flame_->LocalTransform().localScale = {1.0f, 1.0f, length};
  }
}

void NitroBoost::ShowButton() {
  // Without a button the count text is not refreshed either.
  if (!button) {
    return;
  }
  const bool playing = controller && controller->IsPlaying() && !controller->InBriefing();
  // Touches the object only when its state differs, as this runs every frame.
  if (button->Owner().ActiveSelf() != playing) {
    button->Owner().SetActive(playing);
  }
  button->SetInteractable(CanBoost());
  const std::string count = "x" + std::to_string(LevelItems::Held(Items::nitro));
  // Sets the text only when the count has changed.
  if (countText && countText->Value() != count) {
    countText->SetText(count);
  }
}

void NitroBoost::OnPhysicsStep() {
  // Outside a boost or play the car is null, which leaves body and driven null and ends the step
  // below.
  engine::SceneObject* car = boosting_ && controller && controller->IsPlaying() ? Car() : nullptr;
  auto* body = car != nullptr ? car->GetComponent<engine::Rigidbody>() : nullptr;
  const auto* driven = car != nullptr ? car->GetComponent<vehicle::CarController>() : nullptr;
  // With a top speed of 180 km/h and 40 extra, the push stops at 220; in the air there is none.
  if (body == nullptr || driven == nullptr || !driven->IsGrounded() ||
      driven->SpeedKmh() >= driven->maxSpeedKmh + boostExtraKmh) {
    return;
  }
  // Scaling by mass gives cars of any weight the same acceleration: at 6 m/s², 1000 kg needs 6000
  // N and 2000 kg needs 12000 N.
  body->AddForce(driven->Forward() * (body->mass * boostAcceleration));
}
