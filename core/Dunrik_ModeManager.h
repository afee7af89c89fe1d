// Turns the authored mode definitions into persistent progress records, decides when a locked
// mode becomes playable and keeps each mode's count of unlocked levels. The single mode
// manager is created once at start-up from its resource and survives every scene change; a
// second one removes itself at once. Every change is in the save file when the call returns.
#pragma once

#include <string_view>
#include <vector>

#include "core/GameModeHandler.h"
#include "core/Modes_Data.h"
#include "core/SaveData.h"
#include "platform/engine/Component.h"

class Dunrik_ModeManager : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // The single mode manager, or nullptr before start-up created it.
  static Dunrik_ModeManager* Instance();

  bool resetData = false;                  // authored: rebuild the records at every start-up
  SharedList<Modes_Data> modesData;        // the save record's list, re-read at every lookup
  std::vector<GameModeHandler> gameModes;  // authored, in order

  // Builds or adopts the records, holds each adopted record to its definition (below), then
  // evaluates the unlock conditions.
  void Initialize();
  void CheckConditions();
  // The first record with the name, or nullptr.
  Modes_Data* GetMode_Data(std::string_view modeName);
  // The first definition of the mode with the name, or nullptr: a mode without one cannot be
  // played, whatever its record says.
  const GameModeHandler* GetMode_Definition(std::string_view modeName) const;
  // Position of the first record with the name, or -1.
  int GetMode_Index(std::string_view modeName);
  // The named mode's lock; false when no record has the name.
  bool ChecklockMode(std::string_view modeName);
  void UnlockMode(std::string_view modeName);
  void UpdateUnlockLevels(std::string_view modeName, int unlckLevels);
  void SaveModesData();

 protected:
  void OnCreate() override;
  void OnRemove() override;

 private:
  std::vector<Modes_Data>& Records();
  void BuildRecords();
  // The definitions are the truth for what can be played: a record of a defined mode takes its
  // definition's level count and keeps unlockedLevels within 1 and that count, each change with
  // a warning. Saves when anything changed; records of undefined modes are left as they are.
  void HoldRecordsToDefinitions();
  void ShowUnlockAlert(int modeIndex);
};
