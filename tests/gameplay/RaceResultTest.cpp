// The race result on the fixture's race levels: which positions pass at which level, what the
// race panel shows, the coins paid and saved, the objective counted, and the next-level button.
#include <string>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Items.h"
#include "gameplay/RaceResult.h"
#include "platform/engine/SceneObject.h"
#include "tests/gameplay/GameplayFixture.h"

namespace {

constexpr int kRewards[] = {500, 300, 200, 100};  // the fixture's table, winner first

RaceResult& Result(GameplayFixture& fixture) {
  return *fixture.Engine().FindByPath("RaceKit")->GetComponent<RaceResult>();
}

int SavedCoins(GameplayFixture& fixture) {
  const nlohmann::ordered_json save = fixture.SaveFile();
  for (const auto& entry : save["items"]) {
    if (entry["item"].get<int>() == static_cast<int>(Items::Coins)) {
      return entry["Amount"].get<int>();
    }
  }
  return -1;
}

TEST(RaceResultTest, ThePositionThatPassesDependsOnTheLevel) {
  struct Case {
    int level;
    int lastPassing;  // the worst position that still passes
  };
  for (const Case& c :
       {Case{1, 8}, Case{2, 8}, Case{3, 3}, Case{4, 2}, Case{5, 1}, Case{7, 1}, Case{12, 1}}) {
    for (int position = 1; position <= 8; ++position) {
      EXPECT_EQ(RaceResult::IsPassed(c.level, position), position <= c.lastPassing)
          << "level " << c.level << ", position " << position;
    }
  }
}

TEST(RaceResultTest, APassedRacePaysAndCountsTheObjective) {
  struct Case {
    int level;
    int position;
    bool nextLevelShown;
  };
  for (const Case& c : {Case{3, 3, true}, Case{7, 1, true}, Case{12, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", position " << c.position);
    GameplayFixture fixture;
    fixture.Play("Endless", c.level);
    const int coins = fixture.Coins();
    Result(fixture).OnRaceResult(c.position);

    const int paid = kRewards[c.position - 1];
    EXPECT_TRUE(fixture.IsShown("Canvas/RacePanel"));
    EXPECT_EQ(fixture.TextAt("Canvas/RacePanel/Level"), "LEVEL " + std::to_string(c.level));
    EXPECT_EQ(fixture.TextAt("Canvas/RacePanel/Reward"), std::to_string(paid));
    EXPECT_EQ(fixture.TextAt("Canvas/RacePanel/Instruction"), "'You Got It'");
    EXPECT_EQ(fixture.IsShown("Canvas/RacePanel/NextLevel"), c.nextLevelShown);
    EXPECT_EQ(fixture.Coins(), coins + paid);
    EXPECT_EQ(SavedCoins(fixture), coins + paid);
    EXPECT_EQ(GameManager::Instance().Objectives(), 0) << "one objective through the task manager";
    EXPECT_FALSE(fixture.Controller().IsPlaying()) << "the race was the level's objective";
  }
}

TEST(RaceResultTest, AFailedRaceLeavesTheLevelOpen) {
  struct Case {
    int level;
    int position;
  };
  for (const Case& c : {Case{3, 4}, Case{7, 2}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", position " << c.position);
    GameplayFixture fixture;
    fixture.Play("Endless", c.level);
    const int coins = fixture.Coins();
    Result(fixture).OnRaceResult(c.position);

    EXPECT_TRUE(fixture.IsShown("Canvas/RacePanel"));
    EXPECT_EQ(fixture.TextAt("Canvas/RacePanel/Level"), "LEVEL " + std::to_string(c.level));
    EXPECT_EQ(fixture.TextAt("Canvas/RacePanel/Reward"), "00000");
    EXPECT_EQ(fixture.TextAt("Canvas/RacePanel/Instruction"), "You Have To Race Again");
    EXPECT_FALSE(fixture.IsShown("Canvas/RacePanel/NextLevel"));
    EXPECT_EQ(fixture.Coins(), coins);
    EXPECT_EQ(GameManager::Instance().Objectives(), 1);
    EXPECT_TRUE(fixture.Controller().IsPlaying());
  }
}

TEST(RaceResultTest, ARaceEndingAfterTheLevelWasLostPaysNothing) {
  GameplayFixture fixture;
  fixture.Play("Endless", 3);
  GameManager::Instance().GameLoose(0);
  const int coins = fixture.Coins();
  Result(fixture).OnRaceResult(1);
  EXPECT_EQ(fixture.Coins(), coins);
  EXPECT_FALSE(fixture.IsShown("Canvas/RacePanel"));
}

TEST(RaceResultTest, APositionBeyondTheRewardTablePaysNothing) {
  GameplayFixture fixture;
  fixture.Play("Endless", 1);  // any position passes
  const int coins = fixture.Coins();
  Result(fixture).OnRaceResult(6);
  EXPECT_EQ(fixture.TextAt("Canvas/RacePanel/Reward"), "0");
  EXPECT_EQ(fixture.Coins(), coins);
  EXPECT_EQ(GameManager::Instance().Objectives(), 0);
}

}  // namespace
