#include "core/GameManager.h"

#include <memory>
#include <string>
#include <string_view>

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/SaveData.h"
#include "gameplay/Dunrik_GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

std::unique_ptr<GameManager>& Current() {
  static std::unique_ptr<GameManager> current;
  return current;
}

constexpr std::string_view kLoose = "Loose";

Dunrik_GameController* FindController(const engine::Engine& engine) {
  const engine::SceneObject* object = engine.FindWithTag("GameController");
  auto* controller = object != nullptr ? object->GetComponent<Dunrik_GameController>() : nullptr;
  if (controller == nullptr) {
    engine::LogError("No level controller tagged \"GameController\" in the loaded scenes");
  }
  return controller;
}

void CreateFromResource(engine::Engine& engine, std::string_view path) {
  if (const engine::Template* source = engine.Assets().LoadTemplate(path)) {
    engine.Instantiate(*source);
  }
}

}  // namespace

GameManager& GameManager::Instance() {
  if (!Current()) {
    Current() = std::make_unique<GameManager>();
  }
  return *Current();
}

void GameManager::ResetInstance() {
  Current().reset();
}

void GameManager::InitializeGame(engine::Engine& engine) {
  if (Initialized) {
    return;
  }
  // First, so that the managers created below, which start the game themselves when it is
  // not yet initialised, do not run this a second time.
  Initialized = true;
  SaveData::MakeNewCurrent();
  Dunrik_SaveLoad::LoadProgress();
  // The mode manager comes first: both take their lists from the loaded record.
  if (Dunrik_ModeManager::Instance() == nullptr) {
    CreateFromResource(engine, "Runtime Prefabs/Dunrik_ModeManager");
  }
  if (Dunrik_InventoryManager::Instance() == nullptr) {
    CreateFromResource(engine, "Runtime Prefabs/Dunrik_InventoryManager");
  }
}

void GameManager::TaskComplete(engine::Engine& engine) {
  Dunrik_GameController* controller = FindController(engine);
  if (controller == nullptr) {
    return;
  }
  if (Objectives > 0) {
    --Objectives;
  }
  controller->OnLevelCheck(0);
}

void GameManager::GameLoose(engine::Engine& engine, int reasonIndex) {
  Dunrik_GameController* controller = FindController(engine);
  if (controller == nullptr) {
    return;
  }
  if (GameStatus == kLoose) {
    engine::LogWarning("Game loose being called multiple times !");
    return;
  }
  GameStatus = std::string(kLoose);
  controller->OnLevelCheck(reasonIndex);
}

void GameManager::PauseTimer(engine::Engine& engine) {
  if (Dunrik_GameController* controller = FindController(engine)) {
    controller->TimerPaused = true;
  }
}

void GameManager::ResumeTimer(engine::Engine& engine) {
  if (Dunrik_GameController* controller = FindController(engine)) {
    controller->TimerPaused = false;
  }
}
