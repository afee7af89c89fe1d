// The roster of unlocked cars and its place in the save file.
#include <gtest/gtest.h>

#include <fstream>

#include "core/Dunrik_PlayerManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "tests/fixtures/GameHarness.h"

namespace {

TEST(Dunrik_PlayerManagerTest, UnlocksAreKeptInOrderWithoutDuplicates) {
  GameHarness harness;
  Dunrik_PlayerManager& roster = Dunrik_PlayerManager::Instance(harness.Engine());
  EXPECT_TRUE(roster.UnlockedPlayers->empty());
  EXPECT_EQ(harness.SaveFile()["UnlockedPlayers"], nlohmann::ordered_json::array());

  roster.UnlockPlayer(2);
  roster.UnlockPlayer(0);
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
  Dunrik_PlayerManager::Instance(harness.Engine()).UnlockPlayer(3);
  harness.Relaunch();
  auto file = harness.SaveFile();
  file["UnlockedPlayers"] = {3, 4};  // edited without a new digest
  std::ofstream(harness.SavePath()) << file.dump(4);

  EXPECT_TRUE(Dunrik_PlayerManager::Instance(harness.Engine()).UnlockedPlayers->empty());
}

}  // namespace
