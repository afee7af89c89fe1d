// The race result on the fixture's race levels: which positions pass at which level, what the
// race panel says of the place, the coins paid and saved and shown on the completion panel, the
// objective counted, and the next-level button.
#include <string>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/Items.h"
#include "gameplay/RaceResult.h"
#include "gameplay/Reward_Data.h"
#include "platform/engine/SceneObject.h"
#include "tests/gameplay/GameplayFixture.h"

namespace {

// Indexed by position minus one: 1st earns 500 and 4th earns 100. A position from 5 on has no
// entry, so it must not be used as an index here.
constexpr int kRewards[] = {500, 300, 200, 100};  // the fixture's table, winner first

RaceResult& Result(GameplayFixture& fixture) {
  return *fixture.Engine().FindByPath("RaceKit")->GetComponent<RaceResult>();
}

// Reads the amount from the save file and not from memory, so it proves that the coins were
// written. Without a coins entry the result is -1, which no expected total equals.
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
  // Eight is the last position tried, so a limit of 8 means that every tried position passes. The
  // limit tightens from 3 at level 3 to 2 at level 4 and 1 at level 5; levels 7 and 12 check that
  // it stays there.
  for (const Case& c :
       {Case{1, 8}, Case{2, 8}, Case{3, 3}, Case{4, 2}, Case{5, 1}, Case{7, 1}, Case{12, 1}}) {
    for (int position = 1; position <= 8; ++position) {
      EXPECT_EQ(RaceResult::IsPassed(c.level, position), position <= c.lastPassing)
          << "level " << c.level << ", position " << position;
    }
  }
}

TEST(RaceResultTest, ThePlaceLineSaysThePlaceAndWhatWasNeeded) {
  struct Case {
    int level;
    int position;
    int racers;
    const char* line;
  };
  // A failed place names what was needed; a passed one adds the field size, but only if the
  // position fits into it: 5th in a field of 4 stays "5th". The high positions check the endings:
  // 11, 13 and 111 take "th", although 21, 22 and 103 follow their last digit.
  const Case cases[] = {
      {3, 1, 4, "1st of 4"},
      {3, 3, 4, "3rd of 4"},
      {3, 4, 4, "4th - only the top 3 count"},
      {4, 3, 5, "3rd - only the top 2 count"},
      {7, 2, 6, "2nd - only 1st place counts"},
      {1, 12, 0, "12th"},
      {1, 5, 4, "5th"},
      {5, 11, 30, "11th - only 1st place counts"},
      {5, 13, 30, "13th - only 1st place counts"},
      {5, 21, 30, "21st - only 1st place counts"},
      {5, 22, 30, "22nd - only 1st place counts"},
      {5, 103, 200, "103rd - only 1st place counts"},
      {5, 111, 200, "111th - only 1st place counts"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RaceResult::PlaceLine(c.level, c.position, c.racers), c.line)
        << "level " << c.level << ", position " << c.position;
  }
}

TEST(RaceResultTest, APassedRacePaysAndCountsTheObjective) {
  struct Case {
    int level;
    int position;
    bool nextLevelShown;
    const char* place;  // the fixture's player races alone
  };
  // With the player alone in the field, position 3 is beyond the field size, so its line is a bare
  // "3rd" while 1st reads "1st of 1". Level 12 passes and pays like the others but offers no next
  // level.
  for (const Case& c :
       {Case{3, 3, true, "3rd"}, Case{7, 1, true, "1st of 1"}, Case{12, 1, false, "1st of 1"}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", position " << c.position);
    GameplayFixture fixture;
    fixture.Play("Endless", c.level);
    const int coins = fixture.Coins();
    Result(fixture).OnRaceResult(c.position);

    // Position 3 at level 3 pays entry 2 of the table, 200 coins; position 1 pays 500.
    const int paid = kRewards[c.position - 1];
    EXPECT_TRUE(fixture.IsShown("Canvas/RacePanel"));
    EXPECT_EQ(fixture.TextAt("Canvas/RacePanel/Level"), "LEVEL " + std::to_string(c.level));
    EXPECT_EQ(fixture.TextAt("Canvas/RacePanel/Reward"), std::to_string(paid));
    EXPECT_EQ(fixture.TextAt("Canvas/RacePanel/Place"), c.place);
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
    const char* place;
  };
  // Each position is the first one that fails at its level. Both have an entry in the reward
  // table, 100 for 4th and 300 for 2nd, so the zero reward comes from failing and not from the
  // table's end.
  for (const Case& c :
       {Case{3, 4, "4th - only the top 3 count"}, Case{7, 2, "2nd - only 1st place counts"}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", position " << c.position);
    GameplayFixture fixture;
    fixture.Play("Endless", c.level);
    const int coins = fixture.Coins();
    Result(fixture).OnRaceResult(c.position);

    EXPECT_TRUE(fixture.IsShown("Canvas/RacePanel"));
    EXPECT_EQ(fixture.TextAt("Canvas/RacePanel/Level"), "LEVEL " + std::to_string(c.level));
    EXPECT_EQ(fixture.TextAt("Canvas/RacePanel/Reward"), "0") << "the amount paid, as a number";
    EXPECT_EQ(fixture.TextAt("Canvas/RacePanel/Place"), c.place);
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
  // The loss is declared before the result arrives. First place at level 3 would otherwise pass
  // and pay 500, so unchanged coins and a hidden panel come from the lost level alone.
  GameManager::Instance().GameLoose(0);
  const int coins = fixture.Coins();
  Result(fixture).OnRaceResult(1);
  EXPECT_EQ(fixture.Coins(), coins);
  EXPECT_FALSE(fixture.IsShown("Canvas/RacePanel"));
}

TEST(RaceResultTest, AWonRaceShowsWhatItPaidAndItsPlaceAndDoublesAllOfIt) {
  struct Case {
    const char* name;
    int bandCoins;  // a coin band of the level beside the race's pay; 0: none
    int shown;
    const char* doubled;  // as the counting text writes it
  };
  // The panel shows the race's pay and the level's band together: 500 + 200 = 700, doubled to
  // 1,400. Doubling only one of the two parts would give 1,200 or 900.
  for (const Case& c : {Case{"the race's coins alone", 0, 500, "1,000"},
                        Case{"with the level's own coin band", 200, 700, "1,400"}}) {
    SCOPED_TRACE(c.name);
    GameplayFixture fixture;
    // The level is loaded without running a frame, so the coin band can be authored before the
    // frame below gets the level going.
    fixture.Load("Endless", 3);
    if (c.bandCoins > 0) {
      Level_Data& level = fixture.AuthoredLevel(GameplayFixture::kEndless, 3);
      level.GiveReward = true;
      level.RewardLevels = {Reward_Data{0, 100, InventoryItem{Items::Coins, c.bandCoins}}};
    }
    fixture.Frame();
    const int coins = fixture.Coins();
    Result(fixture).OnRaceResult(1);
    fixture.Wait(1.0);  // GameWinDelay
    ASSERT_TRUE(fixture.IsShown("Canvas/LevelComplete"));
    // The coins on the panel are a counting text, so it gets time to reach its final value before
    // it is read.
    fixture.Wait(1.5);
    // Both amounts are below 1,000, so the plain number matches; the doubled amounts need the
    // thousands separator and are therefore given as text.
    EXPECT_EQ(fixture.TextAt("Canvas/LevelComplete/Coins"), std::to_string(c.shown));
    EXPECT_EQ(fixture.Coins(), coins + c.shown);
    EXPECT_TRUE(fixture.IsShown("Canvas/LevelComplete/Place"));
    EXPECT_EQ(fixture.TextAt("Canvas/LevelComplete/Place"), "1st of 1");
    EXPECT_FALSE(fixture.IsShown("Canvas/LevelComplete/Time")) << "an untimed race";

    fixture.Controller()._2XReward();
    fixture.Wait(1.5);
    EXPECT_EQ(fixture.TextAt("Canvas/LevelComplete/Coins"), c.doubled)
        << "double coins doubles every coin the panel shows";
    // The first payment is already in the balance, so doubling adds the shown amount once more:
    // 500 becomes 1,000 over the starting coins, not 1,500.
    EXPECT_EQ(fixture.Coins(), coins + 2 * c.shown);
  }
}

TEST(RaceResultTest, APositionBeyondTheRewardTablePaysNothing) {
  GameplayFixture fixture;
  fixture.Play("Endless", 1);  // any position passes
  const int coins = fixture.Coins();
  // Sixth place passes at level 1 but lies past the four rewards. It pays 0 and still counts the
  // objective, so passing and being paid are separate outcomes.
  Result(fixture).OnRaceResult(6);
  EXPECT_EQ(fixture.TextAt("Canvas/RacePanel/Reward"), "0");
  EXPECT_EQ(fixture.Coins(), coins);
  EXPECT_EQ(GameManager::Instance().Objectives(), 0);
}

}  // namespace
