/*
 * Filters contacts by tag and turns the player's into authored events. For a chase zone,
 * StartChase runs before afterEvent: it hands the police car its drive, disables the zone's box
 * and, on level 1, brings up the cut-scene and stops the clock. Handlers of afterEvent therefore
 * find the chase already set up.
 */
#include "gameplay/PlayerTrigger.h"

#include "core/GameManager.h"
#include "gameplay/Dunrik_GameController.h"
#include "platform/engine/Collider.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/vehicle/CarController.h"

const engine::ComponentType& PlayerTrigger::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<PlayerTrigger>("PlayerTrigger")
          .Field("PlayerTag", &PlayerTrigger::PlayerTag)
          .Field("afterEvent", &PlayerTrigger::afterEvent)
          .Field("onTriggerExitEvent", &PlayerTrigger::onTriggerExitEvent)
          .Field("ChaseByPolice", &PlayerTrigger::ChaseByPolice)
          .Field("Cutseen", &PlayerTrigger::Cutseen);
  return type;
}

void PlayerTrigger::OnTriggerEnter(engine::SceneObject& other) {
  engine::LogInfo(other.Tag());
  if (other.Tag() != PlayerTag) {
    return;
  }
  if (ChaseByPolice) {
    StartChase();
  }
  afterEvent.Invoke();
}

void PlayerTrigger::OnTriggerExit(engine::SceneObject& other) {
  if (other.Tag() == PlayerTag) {
    onTriggerExitEvent.Invoke();
  }
}

void PlayerTrigger::StartChase() {
  // Takes a single car from the object's hierarchy; with none there, the zone still switches off
  // and the level 1 scene still plays.
  if (auto* police = Owner().GetComponentInChildren<vehicle::CarController>()) {
    police->SetControl(true);
  }
  // Keeps a second entry from starting the chase again, which would also freeze the clock again on
  // level 1.
  SwitchOffZone();
  if (CurrentLevel() == 1) {
    if (Cutseen) {
      Cutseen->SetActive(true);
    }
    // Frozen even when no cut-scene object is set; nothing in this class restores the scale.
    GetEngine().Time().SetTimeScale(0.0);
  }
}

// Only the box-shaped zone: other colliders of the object (a sensor, a body) stay.
void PlayerTrigger::SwitchOffZone() {
  for (const auto& component : Owner().Components()) {
    auto* collider = dynamic_cast<engine::Collider*>(component.get());
    if (collider != nullptr && collider->isTrigger &&
        collider->shape == engine::ColliderShape::Box) {
      collider->SetEnabled(false);
      // Ends at the first match, so a second trigger box on the same object would stay enabled.
      return;
    }
  }
}

// The controller's level when the scene has one, else the game state's.
int PlayerTrigger::CurrentLevel() const {
  const Dunrik_GameController* controller = Dunrik_GameController::Loaded();
  return controller != nullptr ? controller->SpecifyCurrentLevel()
                               : GameManager::Instance().CurrentLevel;
}
