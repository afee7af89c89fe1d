// Persisted progress of one game mode.
#pragma once

#include <string>

struct Modes_Data {
  std::string ModeName;
  int TotalLevels = 0;
  // Highest playable level, 1-based; unlockedLevels - 1 levels count as completed.
  int unlockedLevels = 1;
  bool locked = true;

  Modes_Data() = default;
  Modes_Data(std::string modeName, int totalLevels, int unlocked, bool isLocked)
      : ModeName(std::move(modeName)),
        TotalLevels(totalLevels),
        unlockedLevels(unlocked),
        locked(isLocked) {}

  bool operator==(const Modes_Data&) const = default;
};
