/*
 * Starts the game once and then passes calls on to whichever level is registered. InitializeGame
 * loads the save record before it creates the managers that depend on it. The level and lesson are
 * held as plain pointers that are not owned, so each has to unregister before it is destroyed.
 */
#include "core/GameManager.h"

#include <memory>
#include <string>
#include <string_view>

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/LevelRun.h"
#include "core/SaveData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

std::unique_ptr<GameManager>& Current() {
  static std::unique_ptr<GameManager> current;
  return current;
}

// Creates nothing, and reports nothing itself, when the template cannot be loaded.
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
  // Initialized goes with the object, so the next InitializeGame loads the save file again.
  Current().reset();
}

void GameManager::InitializeGame(engine::Engine& engine) {
  if (Initialized) {
    return;
  }
  // First, so that the managers created below, which call this from their own set-up, find
  // the game started and return at once.
  Initialized = true;
  // A new record has to be in place before loading: LoadProgress reads into it, or saves it as the
  // first file when there is none.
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

// Tests level_ itself instead of using LoadedRun, so asking without a level logs no error.
std::optional<std::string> GameManager::GameStatus() const {
  return level_ != nullptr ? level_->Run().GameStatus() : std::nullopt;
}

int GameManager::Objectives() const {
  return level_ != nullptr ? level_->Run().Objectives() : 0;
}

void GameManager::RegisterLevel(ActiveLevel& level) {
  level_ = &level;
}

void GameManager::UnregisterLevel(const ActiveLevel& level) {
  // The address check keeps a late removal of the old level from clearing one that has registered
  // since.
  if (level_ == &level) {
    level_ = nullptr;
  }
}

void GameManager::UnregisterLesson(const DrivingLesson& lesson) {
  if (lesson_ == &lesson) {
    lesson_ = nullptr;
  }
}

LevelRun* GameManager::LoadedRun() const {
  if (level_ == nullptr) {
    // The controller sits on the scene object tagged so.
    engine::LogError("No level controller tagged \"GameController\" in the loaded scenes");
    return nullptr;
  }
  return &level_->Run();
}

void GameManager::TaskComplete() {
  if (LevelRun* run = LoadedRun()) {
    run->TaskComplete();
  }
}

void GameManager::GameLoose(int reasonIndex) {
  if (LevelRun* run = LoadedRun()) {
    run->GameLoose(reasonIndex);
  }
}

void GameManager::PauseTimer() {
  if (LevelRun* run = LoadedRun()) {
    run->PauseTimer();
  }
}

void GameManager::ResumeTimer() {
  if (LevelRun* run = LoadedRun()) {
    run->ResumeTimer();
  }
}
