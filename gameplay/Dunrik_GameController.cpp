#include "gameplay/Dunrik_GameController.h"

#include "core/GameManager.h"
#include "platform/engine/ComponentType.h"

const engine::ComponentType& Dunrik_GameController::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<Dunrik_GameController>("Dunrik_GameController")
          .Operation("OnLevelCheck", &Dunrik_GameController::OnLevelCheck);
  return type;
}

void Dunrik_GameController::OnLevelCheck(int /*reasonIndex*/) {}

int Dunrik_GameController::SpecifyCurrentLevel() const {
  return GameManager::Instance().CurrentLevel;
}
