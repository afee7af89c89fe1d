#include "core/GameManager.h"

#include <memory>
#include <string_view>

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/SaveData.h"
#include "platform/engine/Engine.h"

namespace {

std::unique_ptr<GameManager>& Current() {
  static std::unique_ptr<GameManager> current;
  return current;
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
