/*
 * Lets one armour item absorb one crash in the component's lifetime and then sets the car back.
 * The guard given to the run spends the armour and raises putBack_; the next OnUpdate acts on it,
 * teleporting the car to a spot from the trail that OnPhysicsStep records.
 */
#include "gameplay/ArmorGuard.h"

#include <algorithm>

#include "gameplay/LevelItems.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/RaceManager.h"
#include "platform/vehicle/CarController.h"

namespace {

// Spots are kept a little longer than the rewind reaches back, one every sampling interval.
constexpr double kSampleSeconds = 0.25;
// The margin keeps a spot old enough for the rewind in the trail: with rewindSeconds at 2, spots
// up to 3 seconds old stay.
constexpr double kKeptBeyondRewind = 1.0;

}  // namespace

const engine::ComponentType& ArmorGuard::StaticType() {
  using A = ArmorGuard;
  static const engine::ComponentType type = engine::ComponentType::Define<A>("ArmorGuard")
                                                .Field("controller", &A::controller)
                                                .Field("crashReasons", &A::crashReasons)
                                                .Field("message", &A::message)
                                                .Field("savedClip", &A::savedClip)
                                                .Field("rewindSeconds", &A::rewindSeconds);
  return type;
}

void ArmorGuard::OnStart() {
  if (controller) {
    // The lambda holds this component's bare pointer, so OnRemove has to clear the guard before
    // the component goes.
    controller->Run().SetLossGuard([this](int reasonIndex) { return TakeCrash(reasonIndex); });
  }
}

void ArmorGuard::OnRemove() {
  if (controller) {
    controller->Run().SetLossGuard(nullptr);
  }
}

engine::SceneObject* ArmorGuard::Car() const {
  const racing::RaceManager* races = controller ? controller->Racemanager.Get() : nullptr;
  return races != nullptr ? races->PlayerCar() : nullptr;
}

// True means the crash was absorbed, false lets the loss stand. The cheap refusals come before
// Spend, so a second crash or an unlisted reason costs no armour.
bool ArmorGuard::TakeCrash(int reasonIndex) {
  if (used_ ||
      std::find(crashReasons.begin(), crashReasons.end(), reasonIndex) == crashReasons.end()) {
    return false;
  }
  if (!LevelItems::Spend(Items::Armor)) {
    return false;
  }
  used_ = true;
  // Only a flag here: the car is moved in OnUpdate, not inside the run's own call.
  putBack_ = true;
  if (message) {
    message->Show("Your armour took the crash! Armour left: " +
                  std::to_string(LevelItems::Held(Items::Armor)));
  }
  LevelItems::PlaySound(*controller.Get(), savedClip);
  return true;
}

void ArmorGuard::OnPhysicsStep() {
  engine::SceneObject* car = controller && controller->IsPlaying() ? Car() : nullptr;
  const auto* driven = car != nullptr ? car->GetComponent<vehicle::CarController>() : nullptr;
  // Airborne moments leave no spot, so the car is put back where it was grounded.
  if (driven == nullptr || !driven->IsGrounded()) {
    return;
  }
  const engine::GameSeconds now = GetEngine().Time().Now();
  if (!spots_.empty() && now.value - spots_.back().at.value < kSampleSeconds) {
    return;
  }
  spots_.push_back({now, car->Position(), car->Rotation()});
  // The spot just added has age zero, so with a rewindSeconds of zero or more the loop stops
  // before the trail is empty.
  while (now.value - spots_.front().at.value > rewindSeconds + kKeptBeyondRewind) {
    spots_.pop_front();
  }
}

void ArmorGuard::OnUpdate() {
  if (putBack_) {
    putBack_ = false;
    PutCarBack();
  }
}

void ArmorGuard::PutCarBack() {
  engine::SceneObject* car = Car();
  auto* body = car != nullptr ? car->GetComponent<engine::Rigidbody>() : nullptr;
  if (body == nullptr || spots_.empty()) {
    return;
  }
  // The latest spot at least rewindSeconds old; the oldest kept when the level is younger.
  const double before = GetEngine().Time().Now().value - rewindSeconds;
  auto spot = spots_.begin();
  // Spots run from oldest to newest, so the walk ends at the first one too recent. At time 10 with
  // rewindSeconds 2, spots at 7.75, 8.0 and 8.25 give the one at 8.0.
  for (auto next = spots_.begin(); next != spots_.end() && next->at.value <= before; ++next) {
    spot = next;
  }
  body->Teleport(spot->position, spot->rotation);
  // The trail that led into the crash is dropped, and recording starts afresh from the restored
  // position.
  spots_.clear();
}
