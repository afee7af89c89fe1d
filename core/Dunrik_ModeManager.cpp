#include "core/Dunrik_ModeManager.h"

#include <algorithm>
#include <string>

#include "core/Dunrik_SaveLoad.h"
#include "core/GameManager.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Log.h"

namespace {

Dunrik_ModeManager* instance = nullptr;

void WarnCorrected(const Modes_Data& mode, std::string_view field, int saved, int kept,
                   std::string_view why) {
  engine::LogWarning("Saved mode " + mode.ModeName + ": " + std::string(field) + " " +
                     std::to_string(saved) + " " + std::string(why) + "; using " +
                     std::to_string(kept));
}

// True when the record changed.
bool HoldToDefinition(Modes_Data& mode, const GameModeHandler& definition) {
  bool changed = false;
  if (mode.TotalLevels != definition.totalLevels) {
    WarnCorrected(mode, "TotalLevels", mode.TotalLevels, definition.totalLevels,
                  "differs from the mode's definition");
    mode.TotalLevels = definition.totalLevels;
    changed = true;
  }
  // Level 1 stays playable even in a mode defined with no levels.
  const int highest = std::max(1, mode.TotalLevels);
  const int kept = std::clamp(mode.unlockedLevels, 1, highest);
  if (kept != mode.unlockedLevels) {
    WarnCorrected(mode, "unlockedLevels", mode.unlockedLevels, kept,
                  "is outside 1 to " + std::to_string(highest));
    mode.unlockedLevels = kept;
    changed = true;
  }
  return changed;
}

}  // namespace

const engine::ComponentType& Dunrik_ModeManager::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<Dunrik_ModeManager>("Dunrik_ModeManager")
          .Field("resetData", &Dunrik_ModeManager::resetData)
          .Field("gameModes", &Dunrik_ModeManager::gameModes)
          .Operation("CheckConditions", &Dunrik_ModeManager::CheckConditions);
  return type;
}

Dunrik_ModeManager* Dunrik_ModeManager::Instance() {
  return instance;
}

void Dunrik_ModeManager::OnCreate() {
  if (instance != nullptr) {
    GetEngine().Remove(Owner());
    return;
  }
  instance = this;
  GetEngine().KeepAcrossScenes(Owner());
  Initialize();
}

void Dunrik_ModeManager::OnRemove() {
  if (instance == this) {
    instance = nullptr;
  }
}

std::vector<Modes_Data>& Dunrik_ModeManager::Records() {
  // A reset replaces the save record; reading through it every time sees the new one at once.
  modesData = SaveData::Instance().modesData;
  return *modesData;
}

void Dunrik_ModeManager::BuildRecords() {
  std::vector<Modes_Data>& records = Records();
  records.clear();
  for (const GameModeHandler& definition : gameModes) {
    records.emplace_back(engine::NameOf(definition.modeType), definition.totalLevels, 1, true);
  }
  Dunrik_SaveLoad::SaveProgress();
}

void Dunrik_ModeManager::Initialize() {
  GameManager::Instance().InitializeGame(GetEngine());
  if (Records().empty() || resetData) {
    BuildRecords();
  }
  if (gameModes.empty()) {
    engine::LogError("No Modes Defined");
    return;
  }
  HoldRecordsToDefinitions();
  if (Records().size() < gameModes.size()) {
    engine::LogError(
        "Modes Manager contains more modes than saved file (REMOVE EXTRA MODES OR TURN ON RESET "
        "DATA)");
    return;
  }
  CheckConditions();
}

void Dunrik_ModeManager::HoldRecordsToDefinitions() {
  bool changed = false;
  for (Modes_Data& mode : Records()) {
    if (const GameModeHandler* definition = GetMode_Definition(mode.ModeName)) {
      changed = HoldToDefinition(mode, *definition) || changed;
    }
  }
  // Write-through: the file holds what every reader now sees.
  if (changed) {
    SaveModesData();
  }
}

void Dunrik_ModeManager::CheckConditions() {
  // Records may be fewer than definitions (a mode added after the save was made); positions
  // without a record are left alone rather than read past the end of the list.
  const std::size_t count = std::min(gameModes.size(), Records().size());
  for (std::size_t i = 0; i < count; ++i) {
    const GameModeHandler& definition = gameModes[i];
    Modes_Data& mode = Records()[i];
    if (definition.unlockConditions.empty()) {
      mode.locked = false;
    } else if (mode.locked) {
      // Each condition overwrites the result of the one before: the last one decides.
      for (const ModeUnlockConditions& condition : definition.unlockConditions) {
        mode.locked = true;
        const Modes_Data* progress = GetMode_Data(engine::NameOf(condition.modeType));
        // unlockedLevels - 1 levels are completed. Compared without subtracting: a record of
        // an undefined mode keeps its saved value, which may be the lowest int.
        if (progress != nullptr && progress->unlockedLevels > condition.levels) {
          mode.locked = false;
        }
      }
      if (!mode.locked) {
        ShowUnlockAlert(static_cast<int>(i));
        engine::LogInfo("New Mode Unlocked  " + mode.ModeName);
      }
    }
    SaveModesData();
  }
}

void Dunrik_ModeManager::ShowUnlockAlert(int modeIndex) {
  // Only a loaded gameplay scene has a level to show the mode's alert.
  if (ActiveLevel* level = GameManager::Instance().Level()) {
    level->ShowAlertObject(modeIndex);
  }
}

Modes_Data* Dunrik_ModeManager::GetMode_Data(std::string_view modeName) {
  const int index = GetMode_Index(modeName);
  return index < 0 ? nullptr : &Records()[static_cast<std::size_t>(index)];
}

const GameModeHandler* Dunrik_ModeManager::GetMode_Definition(std::string_view modeName) const {
  const auto it = std::find_if(
      gameModes.begin(), gameModes.end(),
      [modeName](const GameModeHandler& d) { return engine::NameOf(d.modeType) == modeName; });
  return it == gameModes.end() ? nullptr : &*it;
}

int Dunrik_ModeManager::GetMode_Index(std::string_view modeName) {
  const std::vector<Modes_Data>& records = Records();
  const auto it = std::find_if(records.begin(), records.end(),
                               [modeName](const Modes_Data& m) { return m.ModeName == modeName; });
  return it == records.end() ? -1 : static_cast<int>(it - records.begin());
}

bool Dunrik_ModeManager::ChecklockMode(std::string_view modeName) {
  const Modes_Data* mode = GetMode_Data(modeName);
  return mode != nullptr && mode->locked;
}

void Dunrik_ModeManager::UnlockMode(std::string_view modeName) {
  if (Modes_Data* mode = GetMode_Data(modeName)) {
    mode->locked = false;
  } else {
    engine::LogError("Mode not found");
  }
  SaveModesData();
}

void Dunrik_ModeManager::UpdateUnlockLevels(std::string_view modeName, int unlckLevels) {
  for (Modes_Data& mode : Records()) {
    if (mode.ModeName == modeName) {
      mode.unlockedLevels = unlckLevels;
    }
  }
  SaveModesData();
}

void Dunrik_ModeManager::SaveModesData() {
  SaveData::Instance().modesData = modesData;
  Dunrik_SaveLoad::SaveProgress();
}
