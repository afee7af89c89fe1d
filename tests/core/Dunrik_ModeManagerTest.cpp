// Mode records, unlock conditions and level unlocking, with authored definitions built in the
// test and the shipped set-up.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Dunrik_ModeManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/GameHarness.h"

namespace {

using engine::LogLevel;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Keeps the warnings in the order they were logged and drops other levels, so a test can compare
// them without listing the Info lines of a start-up.
std::vector<std::string> Warnings(const engine::ScopedLogCapture& log) {
  std::vector<std::string> warnings;
  for (const engine::LogLine& line : log.Lines()) {
    if (line.level == LogLevel::Warning) {
      warnings.push_back(line.text);
    }
  }
  return warnings;
}

// Each definition has 10 levels, which is the TotalLevels the records below are expected to carry.
GameModeHandler Mode(ModeTypes type, std::vector<ModeUnlockConditions> conditions = {}) {
  return {type, 10, std::move(conditions)};
}

class Dunrik_ModeManagerTest : public ::testing::Test {
 protected:
  Dunrik_ModeManagerTest() {
    // Start-up without the shipped managers, so the test's own definitions are the only ones.
    GameManager::Instance().Initialized = true;
    SaveData::MakeNewCurrent();
    Dunrik_SaveLoad::LoadProgress();
  }

  // The definitions and resetData have to be set before AddComponent, because attaching the
  // manager runs its set-up: the tests look at Instance and the records straight after this call.
  // Ownership moves to the engine object, so the returned reference is for use only while that
  // object is kept.
  Dunrik_ModeManager& Create(std::vector<GameModeHandler> definitions, bool resetData = false) {
    auto manager = std::make_unique<Dunrik_ModeManager>();
    manager->gameModes = std::move(definitions);
    manager->resetData = resetData;
    auto& ref = static_cast<Dunrik_ModeManager&>(
        harness.Engine().CreateObject("Modes").AddComponent(std::move(manager)));
    return ref;
  }

  GameHarness harness;
  engine::ScopedLogCapture log;
};

TEST_F(Dunrik_ModeManagerTest, ANewGameBuildsLockedRecordsAndUnlocksByConditions) {
  Dunrik_ModeManager& modes =
      Create({Mode(ModeTypes::Default), Mode(ModeTypes::Endless, {{ModeTypes::Default, 5}})});
  ASSERT_EQ(Dunrik_ModeManager::Instance(), &modes);
  EXPECT_FALSE(modes.ChecklockMode("Default"));
  EXPECT_TRUE(modes.ChecklockMode("Endless"));
  // Records follow the order of the definitions. A new one starts with one unlocked level, and it
  // is locked because its definition has a condition; Default has none and starts open.
  EXPECT_EQ(
      harness.SaveFile()["modesData"][1],
      (nlohmann::ordered_json{
          {"ModeName", "Endless"}, {"TotalLevels", 10}, {"unlockedLevels", 1}, {"locked", true}}));

  // A condition counts completed levels, which is one less than unlockedLevels: 6 unlocked means 5
  // completed, just enough for the 5 that Endless asks for.
  modes.UpdateUnlockLevels("Default", 6);  // levels 1 to 5 won
  log.Clear();
  modes.CheckConditions();
  EXPECT_FALSE(modes.ChecklockMode("Endless"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "New Mode Unlocked  Endless"));
  EXPECT_EQ(harness.SaveFile()["modesData"][1]["locked"], false);

  // Now no level counts as completed and the condition fails again, yet CheckConditions only opens
  // locks and does not close them.
  modes.UpdateUnlockLevels("Default", 1);
  modes.CheckConditions();
  EXPECT_FALSE(modes.ChecklockMode("Endless")) << "an unlocked mode is never locked again";
  EXPECT_EQ(harness.SaveFile()["modesData"][0]["unlockedLevels"], 1) << "lowered, no bound";
}

TEST_F(Dunrik_ModeManagerTest, TheLastConditionDecides) {
  // With 6 levels unlocked, 5 are completed, so a condition of 5 is met and one of 20 is not. The
  // first two cases hold the same pair in both orders: a rule that any condition suffices would
  // unlock the first, and a rule that all must hold would keep the second locked. Only the last
  // one deciding gives both results.
  struct Case {
    std::vector<ModeUnlockConditions> conditions;
    bool locked;
  };
  const Case cases[] = {
      {{{ModeTypes::Default, 5}, {ModeTypes::Default, 20}}, true},
      {{{ModeTypes::Default, 20}, {ModeTypes::Default, 5}}, false},
      {{{ModeTypes::Default, 5}, {ModeTypes::Simulator, 0}}, true},  // no record: stays locked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locked);
    // resetData gives each case new records. Without it the third case would start with the
    // Endless record that the second case unlocked.
    Dunrik_ModeManager& modes =
        Create({Mode(ModeTypes::Default), Mode(ModeTypes::Endless, c.conditions)}, true);
    modes.UpdateUnlockLevels("Default", 6);
    modes.CheckConditions();
    EXPECT_EQ(modes.ChecklockMode("Endless"), c.locked);
    // While this manager lives, the next Create would count as a duplicate and remove itself.
    harness.Engine().Remove(modes.Owner());
  }
}

TEST_F(Dunrik_ModeManagerTest, LookupsAndUpdatesOfUnknownModes) {
  Dunrik_ModeManager& modes = Create({Mode(ModeTypes::Default)});
  EXPECT_EQ(modes.GetMode_Data("default"), nullptr) << "names compare case-sensitively";
  EXPECT_EQ(modes.GetMode_Index("Endless"), -1);
  // An unknown mode is reported as not locked, so false does not prove that the mode exists.
  EXPECT_FALSE(modes.ChecklockMode("Endless"));
  // Clears the harness's note of earlier writes, so the next check sees only the save made by
  // UnlockMode. The check itself clears it again for UpdateUnlockLevels.
  harness.SaveWritten();
  modes.UnlockMode("Endless");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Mode not found"));
  EXPECT_TRUE(harness.SaveWritten()) << "saves also when no mode matched";
  modes.UpdateUnlockLevels("Endless", 4);
  EXPECT_TRUE(harness.SaveWritten());
  EXPECT_EQ(modes.GetMode_Data("Default")->unlockedLevels, 1);
}

TEST_F(Dunrik_ModeManagerTest, SetUpFaultsAreReportedAndPlayGoesOn) {
  // An empty list of definitions is logged as an error and does not stop the test's process. The
  // object is then removed so that the next manager can take its place.
  Dunrik_ModeManager& empty = Create({});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No Modes Defined"));
  harness.Engine().Remove(empty.Owner());

  // A save made before a third mode was defined.
  const ModeUnlockConditions afterFive{ModeTypes::Default, 5};
  Create({Mode(ModeTypes::Default), Mode(ModeTypes::Endless, {afterFive})}, true);
  // Saves 6 unlocked levels without calling CheckConditions, so the file holds an Endless record
  // that is still locked although its condition is already met. That makes it visible below
  // whether the next set-up evaluated conditions.
  Dunrik_ModeManager::Instance()->UpdateUnlockLevels("Default", 6);
  harness.Engine().Remove(Dunrik_ModeManager::Instance()->Owner());
  log.Clear();
  // Three definitions meet two saved records. Set-up logs the mismatch and leaves the conditions
  // alone; the explicit CheckConditions then handles the two modes that have a record and must not
  // read a third.
  Dunrik_ModeManager& grown =
      Create({Mode(ModeTypes::Default), Mode(ModeTypes::Endless, {afterFive}),
              Mode(ModeTypes::Simulator)});
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Modes Manager contains more modes than saved file (REMOVE EXTRA "
                           "MODES OR TURN ON RESET DATA)"));
  EXPECT_TRUE(grown.ChecklockMode("Endless")) << "the conditions were not evaluated";
  grown.CheckConditions();
  EXPECT_FALSE(grown.ChecklockMode("Endless")) << "checks stop at the last saved record";
}

TEST_F(Dunrik_ModeManagerTest, ResetDataRebuildsEveryStartAndASecondManagerRemovesItself) {
  Dunrik_ModeManager& first = Create({Mode(ModeTypes::Default)}, true);
  first.UpdateUnlockLevels("Default", 7);
  // Made while the first manager is alive. Although resetData is on, the duplicate must leave
  // before it rebuilds the records, or the 7 saved by the first would fall back to 1.
  Dunrik_ModeManager& second = Create({Mode(ModeTypes::Default)}, true);
  EXPECT_TRUE(second.Owner().IsRemoved());
  EXPECT_EQ(Dunrik_ModeManager::Instance(), &first);
  EXPECT_EQ(first.GetMode_Data("Default")->unlockedLevels, 7) << "the duplicate changed nothing";

  // With the first manager gone, the next one becomes the instance and does rebuild, so the 7 is
  // lost as resetData intends.
  harness.Engine().Remove(first.Owner());
  Dunrik_ModeManager& rebuilt = Create({Mode(ModeTypes::Default)}, true);
  EXPECT_EQ(rebuilt.GetMode_Data("Default")->unlockedLevels, 1);
}

TEST_F(Dunrik_ModeManagerTest, AnUndefinedModesRecordIsKeptAsSavedAndCannotUnlockByWrapping) {
  // Simulator has a saved record but no definition below, so there is nothing to hold its values
  // to. It has to come through set-up unchanged and without a warning.
  const Modes_Data undefined{"Simulator", kIntMax, kIntMin, true};
  *SaveData::Instance().modesData = {
      {"Default", 10, 1, false}, {"Endless", 10, 1, true}, undefined};
  // Completed levels are unlockedLevels less one. For the lowest int a wrapping subtraction would
  // give 2147483647, which meets the condition of 5 and would unlock Endless.
  Dunrik_ModeManager& modes =
      Create({Mode(ModeTypes::Default), Mode(ModeTypes::Endless, {{ModeTypes::Simulator, 5}})});
  EXPECT_EQ(*modes.GetMode_Data("Simulator"), undefined);
  EXPECT_EQ(harness.SaveFile()["modesData"][2]["unlockedLevels"], kIntMin);
  EXPECT_TRUE(modes.ChecklockMode("Endless")) << "the lowest int completes no levels";
  EXPECT_TRUE(Warnings(log).empty());
}

// Saves with a correct digest but values no game writes, read by the shipped start-up.
TEST(Dunrik_ModeManagerForgedSaveTest, SavedRecordsAreHeldToTheirDefinitions) {
  // unlockedKept is the value after both corrections: TotalLevels goes back to the definition's
  // 10, then unlockedLevels is limited to 1 to 10. The warnings are compared in that order.
  struct Case {
    const char* name;
    int totalLevels;
    int unlockedLevels;
    int unlockedKept;
    std::vector<std::string> warnings;
  };
  const std::string total = "Saved mode Default: TotalLevels ";
  const std::string unlocked = "Saved mode Default: unlockedLevels ";
  const std::string differs = " differs from the mode's definition; using 10";
  // The case with 12 and 12 shows why the order matters: checked against the saved total, 12
  // unlocked levels would pass, but against the definition's 10 they are cut to 10. In the first
  // case 5 is in range either way, so only the total is warned about.
  const Case cases[] = {
      {"two billion levels", kIntMax, 5, 5, {total + "2147483647" + differs}},
      {"more levels than the scene",
       12,
       12,
       10,
       {total + "12" + differs, unlocked + "12 is outside 1 to 10; using 10"}},
      {"no levels", 0, 0, 1, {total + "0" + differs, unlocked + "0 is outside 1 to 10; using 1"}},
      {"negative",
       -3,
       -3,
       1,
       {total + "-3" + differs, unlocked + "-3 is outside 1 to 10; using 1"}},
      {"the lowest int unlocked",
       10,
       kIntMin,
       1,
       {unlocked + "-2147483648 is outside 1 to 10; using 1"}},
      {"in range", 10, 7, 7, {}},
      {"every level unlocked", 10, 10, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness harness;
    *SaveData::Instance().modesData = {{"Default", c.totalLevels, c.unlockedLevels, false},
                                       {"Endless", 10, 1, true},
                                       {"Simulator", 10, 1, true}};
    // SaveProgress gives these values a matching digest. Otherwise the load would reset the whole
    // record and the range checks would never see them.
    Dunrik_SaveLoad::SaveProgress();
    {
      // The inner scope ends this capture before the one for the relaunch begins, so each start is
      // judged by its own lines.
      engine::ScopedLogCapture log;
      GameManager::Instance().InitializeGame(harness.Engine());
      EXPECT_EQ(Warnings(log), c.warnings);
    }
    const Modes_Data expected{"Default", 10, c.unlockedKept, false};
    EXPECT_EQ(*Dunrik_ModeManager::Instance()->GetMode_Data("Default"), expected);
    EXPECT_EQ(harness.SaveFile()["modesData"][0],
              (nlohmann::ordered_json{{"ModeName", "Default"},
                                      {"TotalLevels", 10},
                                      {"unlockedLevels", c.unlockedKept},
                                      {"locked", false}}))
        << "the file holds it too";

    // The second start reads the file the first one left. Silence here shows that the corrected
    // values were written and not just held in memory.
    harness.Relaunch();
    engine::ScopedLogCapture relaunch;
    GameManager::Instance().InitializeGame(harness.Engine());
    EXPECT_TRUE(Warnings(relaunch).empty()) << "a file that verifies, in range";
    EXPECT_EQ(*Dunrik_ModeManager::Instance()->GetMode_Data("Default"), expected);
  }
}

}  // namespace
