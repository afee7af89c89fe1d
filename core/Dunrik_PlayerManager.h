// The set of cars the player has unlocked, as car numbers 0 to 4 in unlock order. A plain
// object: created on first access (which adopts the save record's list) and alive to the
// end of the process. Every unlock is in the save file when the call returns.
#pragma once

#include "core/SaveData.h"

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

class Dunrik_PlayerManager {
 public:
  // Creates the roster on first access; start-up runs first when it has not yet.
  static Dunrik_PlayerManager& Instance(engine::Engine& engine);
  // A fresh process: the next Instance() creates the roster again.
  static void ResetInstance();

  SharedList<int> UnlockedPlayers = MakeSharedList<int>();

  // Adopts the current save record's list. Runs on first access, and again after a progress
  // reset replaced the record.
  void Initialize(engine::Engine& engine);
  // Appends the car when it is not in the list yet; saves in both cases.
  void UnlockPlayer(int player);
  void SavePlayersData();
  // The car chosen under the settings key "CurrentPlayer" (0 when absent). Car 0 is always
  // allowed, as the car a new game drives; a number that names no car, or a car not in the
  // list, falls back to 0 with a warning and the setting is corrected.
  int CurrentPlayer(engine::SettingsStore& settings) const;
};
