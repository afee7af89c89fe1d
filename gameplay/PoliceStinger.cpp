/*
 * Keeps a list of the scene's police cars and lets the player stop the nearest active one at the
 * cost of a bullet. OnUpdate fills the list once, handles the key, then refreshes the button;
 * FireStinger checks the items, picks a car with Target and hands it to Stop, which gives the
 * drive back after a delay. HasControl links these steps: it marks a car as chasing, and Stop
 * clears it.
 */
#include "gameplay/PoliceStinger.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "gameplay/LevelItems.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/RaceManager.h"
#include "platform/vehicle/CarController.h"

namespace {

// Hidden ones included: a level's police car may wait hidden until its chase.
void CollectPolice(engine::SceneObject& object,
                   std::vector<engine::ComponentRef<vehicle::CarController>>& police) {
  // A tagged object without a car controller is not added, but its children are still searched.
  if (object.Tag() == PoliceStinger::kPoliceTag) {
    if (auto* car = object.GetComponent<vehicle::CarController>()) {
      police.emplace_back(object.Ref(), car);
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    CollectPolice(*object.Child(i), police);
  }
}

}  // namespace

const engine::ComponentType& PoliceStinger::StaticType() {
  using P = PoliceStinger;
  static const engine::ComponentType type = engine::ComponentType::Define<P>("PoliceStinger")
                                                .Field("controller", &P::controller)
                                                .Field("button", &P::button)
                                                .Field("countText", &P::countText)
                                                .Field("message", &P::message)
                                                .Field("strip", &P::strip)
                                                .Field("shotClip", &P::shotClip)
                                                .Field("rangeMeters", &P::rangeMeters)
                                                .Field("stopSeconds", &P::stopSeconds)
                                                .Operation("FireStinger", &P::FireStinger);
  return type;
}

engine::SceneObject* PoliceStinger::Car() const {
  // A missing controller, race manager or player car gives null, and Target then finds no car to
  // stop.
  const racing::RaceManager* races = controller ? controller->Racemanager.Get() : nullptr;
  return races != nullptr ? races->PlayerCar() : nullptr;
}

bool PoliceStinger::Chased() {
  // Latched, because Stop clears HasControl: without the memory the button would vanish while the
  // only chaser is held.
  chased_ = chased_ || std::any_of(police_.begin(), police_.end(),
                                   [](const engine::ComponentRef<vehicle::CarController>& chaser) {
                                     return chaser && chaser->IsShown() && chaser->HasControl();
                                   });
  return chased_;
}

vehicle::CarController* PoliceStinger::Target() const {
  const engine::SceneObject* car = Car();
  if (car == nullptr) {
    return nullptr;
  }
  vehicle::CarController* nearest = nullptr;
  // Starts at the range limit, so one comparison tests both range and nearness. With a limit of
  // 70, cars at 80, 60 and 65 leave the one at 60, and a car at exactly 70 still counts.
  float nearestMeters = rangeMeters;
  for (const engine::ComponentRef<vehicle::CarController>& chaser : police_) {
    if (!chaser || !chaser->IsShown() || !chaser->HasControl()) {
      continue;
    }
    const float meters = glm::distance(chaser->Owner().Position(), car->Position());
    if (meters <= nearestMeters) {
      nearest = chaser.Get();
      nearestMeters = meters;
    }
  }
  return nearest;
}

void PoliceStinger::FireStinger() {
  // Checked before the items, so a press while the level cannot be played gives no message.
  if (!controller || !LevelItems::CanUse(*controller.Get())) {
    return;
  }
  if (LevelItems::Held(Items::Rifle) < 1) {
    Say("You need a rifle to fire a stinger.");
    return;
  }
  if (LevelItems::Held(Items::Bullet) < 1) {
    Say("No bullets left for the stinger.");
    return;
  }
  // Looked up before the bullet is spent, so a shot without a target costs nothing.
  vehicle::CarController* police = Target();
  if (police == nullptr) {
    Say("No police car close enough to stop.");
    return;
  }
  LevelItems::Spend(Items::Bullet);
  Stop(*police);
  LevelItems::PlaySound(*controller.Get(), shotClip);
  Say("Stinger! The police car is stopped for " + std::to_string(static_cast<int>(stopSeconds)) +
      " seconds.");
  // Refreshed here as well, so that a shot fired from the button shows the lower count without
  // waiting for the next update.
  ShowButton();
}

void PoliceStinger::Stop(vehicle::CarController& police) {
  // This also takes the car out of Target's choice, so another shot during the stop goes to a
  // different chaser or is refused.
  police.SetControl(false);
  // Stays empty when no strip is authored or no copy is made; the timer then has nothing to
  // remove.
  engine::ObjectRef shown;
  if (strip) {
    engine::SceneObject& car = police.Owner();
    if (engine::SceneObject* copy = GetEngine().Instantiate(
            *strip.source, nullptr, engine::Engine::Placement{car.Position(), car.Rotation()})) {
      shown = copy->Ref();
    }
  }
  // The police car may be gone by then (the level left): its reference says so.
  const engine::ComponentRef<vehicle::CarController> stopped(police.Owner().Ref(), &police);
  // Captures references instead of pointers for the car and the strip, as either may be gone when
  // the timer fires. Each is checked separately, so losing one does not keep the other from being
  // handled.
  CallAfter(engine::GameSeconds{stopSeconds}, [this, stopped, shown] {
    if (stopped) {
      stopped->SetControl(true);
    }
    if (shown) {
      GetEngine().Remove(*shown.Get());
    }
  });
}

void PoliceStinger::Say(const std::string& line) const {
  if (message) {
    message->Show(line);
  }
}

void PoliceStinger::OnUpdate() {
  const engine::Scene* scene = GetEngine().ActiveScene();
  // The flag is set before the walk and never cleared, so cars that join the scene later are not
  // in the list.
  if (!gathered_ && controller && controller->IsPlaying() && scene != nullptr) {
    gathered_ = true;
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
      CollectPolice(*scene->Root(i), police_);
    }
  }
  if (GetEngine().Input().WasPressed(engine::Key::Stinger)) {
    FireStinger();
  }
  ShowButton();
}

void PoliceStinger::ShowButton() {
  if (!button) {
    return;
  }
  // Called on its own line, before the other conditions, so that the chase is noted even while no
  // rifle is held or play is halted.
  const bool chased = Chased();
  const bool shown =
      chased && controller && controller->IsPlaying() && LevelItems::Held(Items::Rifle) >= 1;
  // Compared first so that an unchanged state causes no activation call each frame; the count text
  // below is handled the same way.
  if (button->Owner().ActiveSelf() != shown) {
    button->Owner().SetActive(shown);
  }
  button->SetInteractable(LevelItems::Held(Items::Bullet) >= 1);
  const std::string count = "x" + std::to_string(LevelItems::Held(Items::Bullet));
  if (countText && countText->Value() != count) {
    countText->SetText(count);
  }
}
