// The save record: all progress that outlives the process, written whole after every change.
// The managers adopt its lists and hold the same list objects (shared, not copied); a reset
// replaces the current record, after which the lists of the old one belong to nobody.
// Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "core/InventoryItem.h"
#include "core/Modes_Data.h"
#include "core/PlayerCarSettings.h"

template <typename T>
using SharedList = std::shared_ptr<std::vector<T>>;

template <typename T>
SharedList<T> MakeSharedList() {
  return std::make_shared<std::vector<T>>();
}

using CarSettingsArray = std::array<PlayerCarSettings, GameSettings::TOTALPLAYERS>;

struct SaveData {
  SharedList<int> UnlockedPlayers = MakeSharedList<int>();
  SharedList<Modes_Data> modesData = MakeSharedList<Modes_Data>();
  SharedList<InventoryItem> items = MakeSharedList<InventoryItem>();
  std::shared_ptr<CarSettingsArray> PlayerCarsettings = std::make_shared<CarSettingsArray>();
  std::string hashOfSaveData;

  // The current record; an empty one is created on first use.
  static SaveData& Instance();
  // Replaces the current record with a new, empty one.
  static void MakeNewCurrent();
};
