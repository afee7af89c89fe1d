/*
 * Keeps one roster of unlocked cars, whose list is taken over from the save record once start-up
 * has loaded it. Unlocking changes the list and writes it through to the save file, while the
 * chosen car number lives in the settings and is checked against the roster at each read.
 */
#include "core/Dunrik_PlayerManager.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Dunrik_SaveLoad.h"
#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"

namespace {

constexpr std::string_view kCurrentPlayerKey = "CurrentPlayer";
constexpr int kFirstCar = 0;

std::unique_ptr<Dunrik_PlayerManager>& Current() {
  static std::unique_ptr<Dunrik_PlayerManager> current;
  return current;
}

// Why the car cannot be driven; empty when it can.
std::string RefusalOf(int car, const std::vector<int>& unlocked) {
  // With five cars, 5 is refused as naming no car (0 to 4).
  if (car < 0 || car >= GameSettings::TOTALPLAYERS) {
    return "names no car (0 to " + std::to_string(GameSettings::TOTALPLAYERS - 1) + ")";
  }
  if (car != kFirstCar && std::find(unlocked.begin(), unlocked.end(), car) == unlocked.end()) {
    return "is a car not unlocked";
  }
  return {};
}

}  // namespace

Dunrik_PlayerManager& Dunrik_PlayerManager::Instance(engine::Engine& engine) {
  if (!Current()) {
    // Stored before Initialize runs, so a call back into Instance during start-up finds this
    // object.
    Current() = std::make_unique<Dunrik_PlayerManager>();
    Current()->Initialize(engine);
  }
  return *Current();
}

void Dunrik_PlayerManager::ResetInstance() {
  Current().reset();
}

void Dunrik_PlayerManager::Initialize(engine::Engine& engine) {
  // Must come before the list is taken, because the first start-up replaces the save record.
  GameManager::Instance().InitializeGame(engine);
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
  // SaveProgress writes the record, not this object, so the list goes there first.
  SaveData::Instance().UnlockedPlayers = UnlockedPlayers;
  Dunrik_SaveLoad::SaveProgress();
}

int Dunrik_PlayerManager::CurrentPlayer(engine::SettingsStore& settings) const {
  const int car = settings.GetInt(kCurrentPlayerKey, kFirstCar);
  const std::string refusal = RefusalOf(car, *UnlockedPlayers);
  if (refusal.empty()) {
    return car;
  }
  engine::LogWarning(std::string(kCurrentPlayerKey) + " " + std::to_string(car) + " " + refusal +
                     "; using car " + std::to_string(kFirstCar));
  // Written back so that the next read finds an allowed car and does not warn again.
  settings.SetInt(kCurrentPlayerKey, kFirstCar);
  return kFirstCar;
}
