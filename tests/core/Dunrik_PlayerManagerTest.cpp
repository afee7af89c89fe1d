// The roster of unlocked cars and its place in the save file.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <optional>
#include <vector>

#include "core/Dunrik_PlayerManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/GameHarness.h"

namespace {

TEST(Dunrik_PlayerManagerTest, UnlocksAreKeptInOrderWithoutDuplicates) {
  GameHarness harness;
  Dunrik_PlayerManager& roster = Dunrik_PlayerManager::Instance(harness.Engine());
  EXPECT_TRUE(roster.UnlockedPlayers->empty());
  EXPECT_EQ(harness.SaveFile()["UnlockedPlayers"], nlohmann::ordered_json::array());

  // Car 2 is unlocked before car 0 so that a sorted list would fail the comparisons below.
  roster.UnlockPlayer(2);
  roster.UnlockPlayer(0);
  // Drops the note of the first two saves, so the next check tells only of the repeated unlock.
  harness.SaveWritten();
  roster.UnlockPlayer(2);
  EXPECT_TRUE(harness.SaveWritten()) << "saved again although nothing changed";
  EXPECT_EQ(harness.SaveFile()["UnlockedPlayers"], (nlohmann::ordered_json{2, 0}));

  harness.Relaunch();
  EXPECT_EQ(*Dunrik_PlayerManager::Instance(harness.Engine()).UnlockedPlayers,
            (std::vector<int>{2, 0}));
}

TEST(Dunrik_PlayerManagerTest, ARosterFirstUsedAfterAResetAtStartUpAdoptsTheNewRecord) {
  GameHarness harness;
  // Leaves a valid file with car 3 in it, which the edit below then spoils.
  Dunrik_PlayerManager::Instance(harness.Engine()).UnlockPlayer(3);
  harness.Relaunch();
  auto file = harness.SaveFile();
  file["UnlockedPlayers"] = {3, 4};  // edited without a new digest
  std::ofstream(harness.SavePath()) << file.dump(4);

  // The stored digest no longer fits the edited list, so loading starts a new record. The roster
  // must hold that record's empty list, with neither the added 4 nor the once valid 3.
  EXPECT_TRUE(Dunrik_PlayerManager::Instance(harness.Engine()).UnlockedPlayers->empty());
}

TEST(Dunrik_PlayerManagerTest, TheCurrentPlayerIsACarThePlayerHasUnlocked) {
  struct Case {
    // With nullopt the key is not stored at all, which differs from a stored 0.
    std::optional<int> setting;
    int car;
    const char* warning;  // nullptr: kept as it is
  };
  // The range is checked apart from the roster: 99 is in the roster but is no car, while 4 is a
  // car but is not in the roster. Each gets its own warning.
  const Case cases[] = {
      {std::nullopt, 0, nullptr},
      {0, 0, nullptr},  // the first car, never refused
      {2, 2, nullptr},
      {4, 0, "CurrentPlayer 4 is a car not unlocked; using car 0"},
      {5, 0, "CurrentPlayer 5 names no car (0 to 4); using car 0"},
      {99, 0, "CurrentPlayer 99 names no car (0 to 4); using car 0"},
      {-1, 0, "CurrentPlayer -1 names no car (0 to 4); using car 0"},
      {std::numeric_limits<int>::min(), 0,
       "CurrentPlayer -2147483648 names no car (0 to 4); using car 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting.value_or(0));
    GameHarness harness;
    Dunrik_PlayerManager& roster = Dunrik_PlayerManager::Instance(harness.Engine());
    roster.UnlockPlayer(2);
    roster.UnlockPlayer(99);  // a forged entry makes no car of 99
    if (c.setting) {
      harness.Engine().Settings().SetInt("CurrentPlayer", *c.setting);
    }
    // Starts after the unlocks and the setting, so the lines compared below come from
    // CurrentPlayer alone.
    engine::ScopedLogCapture log;
    EXPECT_EQ(roster.CurrentPlayer(harness.Engine().Settings()), c.car);
    if (c.warning == nullptr) {
      EXPECT_TRUE(log.Lines().empty());
      // Reading must not store a default: where the key was absent it stays absent.
      EXPECT_EQ(harness.Engine().Settings().HasKey("CurrentPlayer"), c.setting.has_value());
      continue;
    }
    EXPECT_EQ(log.Lines(), (std::vector<engine::LogLine>{{engine::LogLevel::Warning, c.warning}}));
    // The first read stored the correction, so this one finds 0 and adds no second line.
    EXPECT_EQ(roster.CurrentPlayer(harness.Engine().Settings()), 0);
    EXPECT_EQ(log.Lines().size(), 1u) << "corrected once, not warned about at every read";
    harness.Relaunch();
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(harness.Engine().Settings().GetInt("CurrentPlayer", -1), 0) << "on disk too";
  }
}

}  // namespace
