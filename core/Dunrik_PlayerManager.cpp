#include "core/Dunrik_PlayerManager.h"

#include <algorithm>
#include <memory>

#include "core/Dunrik_SaveLoad.h"
#include "core/GameManager.h"

namespace {

std::unique_ptr<Dunrik_PlayerManager>& Current() {
  static std::unique_ptr<Dunrik_PlayerManager> current;
  return current;
}

}  // namespace

Dunrik_PlayerManager& Dunrik_PlayerManager::Instance(engine::Engine& engine) {
  if (!Current()) {
    Current() = std::make_unique<Dunrik_PlayerManager>();
    Current()->Initialize(engine);
  }
  return *Current();
}

void Dunrik_PlayerManager::ResetInstance() {
  Current().reset();
}

void Dunrik_PlayerManager::Initialize(engine::Engine& engine) {
  if (!GameManager::Instance().Initialized) {
    GameManager::Instance().InitializeGame(engine);
  }
  UnlockedPlayers = SaveData::Instance().UnlockedPlayers;
}

void Dunrik_PlayerManager::UnlockPlayer(int player) {
  if (std::find(UnlockedPlayers->begin(), UnlockedPlayers->end(), player) ==
      UnlockedPlayers->end()) {
    UnlockedPlayers->push_back(player);
  }
  SavePlayersData();
}

void Dunrik_PlayerManager::SavePlayersData() {
  SaveData::Instance().UnlockedPlayers = UnlockedPlayers;
  Dunrik_SaveLoad::SaveProgress();
}
