// Authoring faults of a garage (tests/fixtures/scenes/GarageFaults): more cars than the save file
// keeps records for, and a car whose Level conditions count in a mode without a record. Each is
// reported when the scene loads, with the car's number, and the garage plays on without reading
// past the records.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/HeadlessGame.h"
#include "core/Dunrik_ModeManager.h"
#include "core/GameManager.h"
#include "garage/Dunrik_PlayerSelection.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/FixtureAssets.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

using engine::LogLevel;

TEST(GarageAuthoringTest, ExtraCarsAndAModeWithoutARecordAreReportedAndPlayGoesOn) {
  TempDataDir dir;
  HeadlessGame game(LinkFixtureAssets(dir.Home()));
  GameManager::Instance().InitializeGame(game.Engine());
  std::vector<Modes_Data>& records = *Dunrik_ModeManager::Instance()->modesData;
  std::erase_if(records, [](const Modes_Data& mode) { return mode.ModeName == "Simulator"; });

  engine::ScopedLogCapture log;
  game.Start("GarageFaults");
  game.Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Garage car 5 has no saved record (the save file keeps 5); it is left "
                           "out of the garage"));
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "Garage car 1 counts levels of the mode Simulator, which has no "
                           "record; its Level conditions cannot be met"));
  auto& screen =
      *game.Engine().FindByPath("GarageController")->GetComponent<Dunrik_PlayerSelection>();
  EXPECT_EQ(screen.CarCount(), 5);
  EXPECT_EQ(game.Engine().FindByPath("Cars/Car5")->ChildCount(), 0u) << "no display car made";
  EXPECT_TRUE(screen.Players[1].Locked);
  screen.Next();
  screen.Buy();
  EXPECT_EQ(screen.Selection_UI.BuyMessage->Value(), "Unlock Simulator Mode");
  for (int car = 0; car < 8; ++car) {
    screen.Next();
  }
  EXPECT_EQ(screen.current, 4) << "browsing stops at the last car with a record";
  game.Frame();
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Cannot")) << "nothing else went wrong";
}

}  // namespace
