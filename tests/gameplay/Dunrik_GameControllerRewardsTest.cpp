// Rewards of a won level: the bands paid by the share of time left (alone, and on the fixture
// scene), the doubled reward, the completion panel, the next level's unlock, the save file and the
// interstitial.
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "core/GameManager.h"
#include "gameplay/Dunrik_GameController.h"
#include "gameplay/TaskManager.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "tests/gameplay/GameplayFixture.h"

namespace {

using engine::LogLevel;

// The tests win a level and compare what it paid in the controller, the inventory, the panels and
// the save file; the first test instead calls the static CalculateRewardAmount on a Level_Data
// built by hand. In the scene tests, Load comes first, then edits to the level, the mode or the
// controller, then the first Frame, so that set-up runs on the edited values. CompleteAll then
// ends the level, and Wait carries time past the delays before a panel is read. Balances are
// measured against a reading taken just before the payment under test, except where they must stop
// at the largest int.
Reward_Data Band(int minTime, int maxTime, Items item, int amount) {
  return Reward_Data{minTime, maxTime, InventoryItem{item, amount}};
}

// The loop ends only when the controller leaves play, so the level must have objectives that its
// reports can finish. It needs no count of them and does nothing if play is already over. It runs
// no frame itself, so the time left at the win is what it was before the call.
void CompleteAll(GameplayFixture& fixture) {
  TaskManager& tasks = *fixture.Engine().FindByPath("TaskManager")->GetComponent<TaskManager>();
  while (fixture.Controller().IsPlaying()) {
    tasks.TaskComplete();
  }
}

// Matches the item by its enum number, which is how the save file stores it, and returns the first
// match. The -1 keeps a missing entry apart from a saved amount of 0.
int SavedAmount(const nlohmann::ordered_json& save, Items item) {
  for (const auto& entry : save["items"]) {
    if (entry["item"].get<int>() == static_cast<int>(item)) {
      return entry["Amount"].get<int>();
    }
  }
  return -1;
}

TEST(Dunrik_GameControllerRewardsTest, TheBandsPayByTheWholePercentOfTimeLeft) {
  struct Case {
    const char* name;
    int lengthSeconds;
    float secondsLeft;
    std::vector<Reward_Data> bands;
    float percent;
    std::vector<InventoryItem> paid;
  };
  // The share is cut down to a whole number before it meets the bands, and both ends of a band are
  // inclusive. With 999 of 1000 s left the share is 99.9, which is compared as 99: the band 99 to
  // 99 pays and 100 to 100 does not. Bands that end at 99 and start at 100 therefore leave no gap
  // between them.
  const Case cases[] = {
      {"overlapping bands both pay",
       100,
       45.0f,
       {Band(0, 50, Items::Coins, 100), Band(40, 100, Items::Gems, 5)},
       45.0f,
       {{Items::Coins, 100}, {Items::Gems, 5}}},
      {"both ends of a band are in it",
       100,
       50.0f,
       {Band(50, 60, Items::Coins, 7), Band(40, 50, Items::Gems, 2), Band(51, 100, Items::Gems, 9)},
       50.0f,
       {{Items::Coins, 7}, {Items::Gems, 2}}},
      {"99.9 % counts as 99",
       1000,
       999.0f,
       {Band(99, 99, Items::Coins, 11), Band(100, 100, Items::Gems, 4)},
       99.9f,
       {{Items::Coins, 11}}},
      {"the full time is 100 %",
       120,
       120.0f,
       {Band(100, 100, Items::Coins, 13), Band(0, 99, Items::Gems, 6)},
       100.0f,
       {{Items::Coins, 13}}},
      {"no time left is 0 %",
       20,
       0.0f,
       {Band(0, 0, Items::Coins, 1), Band(1, 100, Items::Coins, 2)},
       0.0f,
       {{Items::Coins, 1}}},
      {"a level of length 0 has 0 %",
       0,
       0.0f,
       {Band(0, 0, Items::Bullet, 3), Band(1, 100, Items::Coins, 2)},
       0.0f,
       {{Items::Bullet, 3}}},
      {"no band holds the share", 100, 30.0f, {Band(50, 100, Items::Coins, 5)}, 30.0f, {}},
      {"in band order, every kind",
       60,
       30.0f,
       {Band(0, 100, Items::Gems, 1), Band(0, 100, Items::nitro, 2), Band(0, 100, Items::Gems, 3)},
       50.0f,
       {{Items::Gems, 1}, {Items::nitro, 2}, {Items::Gems, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Level_Data level;
    // Splits the length into the two fields a level is authored with: 1000 s becomes 16 minutes
    // and 40 seconds.
    level.Minutes = c.lengthSeconds / 60;
    level.Seconds = c.lengthSeconds % 60;
    level.RewardLevels = c.bands;
    const Dunrik_GameController::Payout payout =
        Dunrik_GameController::CalculateRewardAmount(level, c.secondsLeft);
    // TimePerct keeps its fraction even though the bands are matched on the whole percent, so 99.9
    // is expected here and not 99.
    EXPECT_NEAR(payout.TimePerct, c.percent, 1e-3f);
    // Comparing whole vectors also fixes the order and keeps payments apart: two Gems bands give
    // two entries of 1 and 3, not one of 4.
    EXPECT_EQ(payout.rewards, c.paid);
  }
}

TEST(Dunrik_GameControllerRewardsTest, PaysEveryBandThatHoldsTheShareOfTimeLeft) {
  struct Case {
    const char* name;
    int level;
    int lengthSeconds;
    double secondsPlayed;  // after the first tick
    std::vector<Reward_Data> bands;
    int coins;
    int gems;
    float percent;
  };
  // The first frame takes one second off a timed level, so 100 s less 1 and 54 leaves 45, and 1000
  // s with no further wait leaves 999. The untimed level still has its full share after 30 s of
  // play.
  const Case cases[] = {
      {"45 of 100 s left: overlapping bands both pay",
       5,
       100,
       54.0,
       {Band(0, 50, Items::Coins, 100), Band(40, 100, Items::Gems, 5)},
       100,
       5,
       45.0f},
      {"exactly the lowest and highest percentages",
       5,
       100,
       49.0,
       {Band(50, 60, Items::Coins, 7), Band(40, 50, Items::Gems, 2), Band(51, 100, Items::Gems, 9)},
       7,
       2,
       50.0f},
      {"99.9 % counts as 99",
       5,
       1000,
       0.0,
       {Band(99, 99, Items::Coins, 11), Band(100, 100, Items::Gems, 4)},
       11,
       0,
       99.9f},
      {"an untimed level has 100 %",
       1,
       120,
       30.0,
       {Band(100, 100, Items::Coins, 13), Band(0, 99, Items::Gems, 6)},
       13,
       0,
       100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameplayFixture fixture;
    fixture.Load("Default", c.level);
    // Changed after Load has brought the scene in and before the first Frame sets the level up;
    // the countdown would otherwise start from the authored length.
    Level_Data& level = fixture.AuthoredLevel(GameplayFixture::kDefault, c.level);
    level.Minutes = c.lengthSeconds / 60;
    level.Seconds = c.lengthSeconds % 60;
    level.RewardLevels = c.bands;
    fixture.Frame();
    // Read after set-up and before the win, so the differences below hold only what the level
    // paid.
    const int coins = fixture.Coins();
    const int gems = fixture.Gems();
    fixture.Wait(c.secondsPlayed);
    CompleteAll(fixture);

    EXPECT_NEAR(fixture.Controller().TimePerct(), c.percent, 1e-3f);
    // LevelCoins and LevelGems tally this level alone, while Coins and Gems are the player's
    // balances; both have to move by the same amount.
    EXPECT_EQ(fixture.Controller().LevelCoins(), c.coins);
    EXPECT_EQ(fixture.Controller().LevelGems(), c.gems);
    EXPECT_EQ(fixture.Coins(), coins + c.coins);
    EXPECT_EQ(fixture.Gems(), gems + c.gems);
    EXPECT_EQ(SavedAmount(fixture.SaveFile(), Items::Coins), coins + c.coins) << "saved at once";
  }
}

TEST(Dunrik_GameControllerRewardsTest, AnItemBandPaysTheInventoryButNotThePanel) {
  GameplayFixture fixture;
  fixture.Load("Default", 1);
  fixture.AuthoredLevel(GameplayFixture::kDefault, 1).RewardLevels = {
      Band(0, 100, Items::nitro, 2), Band(0, 100, Items::Coins, 250)};
  fixture.Frame();
  const int nitro = Dunrik_InventoryManager::Instance()->FindItem("nitro")->Amount;
  engine::ScopedLogCapture log;
  CompleteAll(fixture);
  EXPECT_EQ(Dunrik_InventoryManager::Instance()->FindItem("nitro")->Amount, nitro + 2);
  // Only coins and gems have a tally. The 2 nitro reach the inventory and the log but leave both
  // tallies as the Coins band alone makes them.
  EXPECT_EQ(fixture.Controller().LevelCoins(), 250);
  EXPECT_EQ(fixture.Controller().LevelGems(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Reward # -> 2 nitro"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Reward # -> 250 Coins"));
  // Holds one band's amount and not a sum: after 2 nitro and then 250 coins it is 250, not 252.
  EXPECT_EQ(fixture.Controller().reward(), 250) << "the last band that paid";
}

TEST(Dunrik_GameControllerRewardsTest, TheDoubledRewardPaysOncePerPlayedLevel) {
  struct Case {
    RewardTypes kind;
    Items item;
    int paid;  // by the level's bands (Default level 1: 100 coins, 3 gems)
    const char* text;
  };
  for (const Case& c : {Case{RewardTypes::Coins, Items::Coins, 100, "Canvas/LevelComplete/Coins"},
                        Case{RewardTypes::Gems, Items::Gems, 3, "Canvas/LevelComplete/Gems"}}) {
    SCOPED_TRACE(engine::NameOf(c.kind));
    GameplayFixture fixture;
    fixture.Load("Default", 1);
    // Picks which of the two payments the button doubles; the other one is left alone.
    fixture.Controller().levelCompleteUI.adRewardType = c.kind;
    fixture.Frame();
    CompleteAll(fixture);
    // Long enough for the delay before the panel appears and for its numbers to finish counting
    // up.
    fixture.Wait(2.0);
    ASSERT_TRUE(fixture.IsShown("Canvas/LevelComplete"));
    EXPECT_EQ(fixture.TextAt(c.text), std::to_string(c.paid)) << "counted up when shown";
    // Taken after the bands have paid, so doubling adds the same amount once more: with 100 coins
    // paid, the balance rises by 100 and the panel goes from 100 to 200.
    const int before =
        Dunrik_InventoryManager::Instance()->FindItem(engine::NameOf(c.item))->Amount;

    ASSERT_EQ(fixture.Game().Click("Canvas/LevelComplete/DoubleReward"), "");
    EXPECT_EQ(Dunrik_InventoryManager::Instance()->FindItem(engine::NameOf(c.item))->Amount,
              before + c.paid);
    EXPECT_EQ(SavedAmount(fixture.SaveFile(), c.item), before + c.paid);
    fixture.Wait(1.5);
    EXPECT_EQ(fixture.TextAt(c.text), std::to_string(2 * c.paid));

    ASSERT_EQ(fixture.Game().Click("Canvas/LevelComplete/DoubleReward"), "");
    // Calls the method directly as well as through the button, so the once-only rule has to hold
    // in the controller whatever state the button is in.
    fixture.Controller()._2XReward();
    EXPECT_EQ(Dunrik_InventoryManager::Instance()->FindItem(engine::NameOf(c.item))->Amount,
              before + c.paid)
        << "never a second time";
    EXPECT_EQ(fixture.TextAt(c.text), std::to_string(2 * c.paid));
  }
}

TEST(Dunrik_GameControllerRewardsTest, TalliesAndBalancesStopAtTheLargestAmount) {
  constexpr int kMost = std::numeric_limits<int>::max();
  GameplayFixture fixture;
  fixture.Load("Default", 1);  // untimed: every band from 0 to 100 % pays
  // The second Coins band meets a tally already at the limit, where a plain int addition would
  // overflow. The doubling further down then tries to add the full amount yet again.
  fixture.AuthoredLevel(GameplayFixture::kDefault, 1).RewardLevels = {
      Band(0, 100, Items::Coins, kMost), Band(0, 100, Items::Coins, kMost),
      Band(0, 100, Items::Gems, kMost)};
  fixture.Controller().levelCompleteUI.adRewardType = RewardTypes::Coins;
  fixture.Frame();
  CompleteAll(fixture);
  // Called straight after the win with no wait, so doubling does not depend on the panel being up.
  fixture.Controller()._2XReward();
  EXPECT_EQ(fixture.Controller().LevelCoins(), kMost);
  EXPECT_EQ(fixture.Controller().LevelGems(), kMost);
  EXPECT_EQ(fixture.Coins(), kMost);
  EXPECT_EQ(SavedAmount(fixture.SaveFile(), Items::Coins), kMost);
  EXPECT_EQ(SavedAmount(fixture.SaveFile(), Items::Gems), kMost);
}

TEST(Dunrik_GameControllerRewardsTest, AWinUnlocksTheNextLevelSavesAndAsksForAnInterstitial) {
  GameplayFixture fixture;
  fixture.Play("Default", 1);
  const int coins = fixture.Coins();
  const int gems = fixture.Gems();
  engine::ScopedLogCapture log;
  CompleteAll(fixture);

  // Read before any time passes, which shows that the payment and the unlock are written at the
  // win itself and would survive leaving during the delay.
  const nlohmann::ordered_json save = fixture.SaveFile();
  EXPECT_EQ(save["modesData"][0]["ModeName"], "Default");
  EXPECT_EQ(save["modesData"][0]["unlockedLevels"], 2) << "saved before the win delay";
  EXPECT_EQ(SavedAmount(save, Items::Coins), coins + 100);
  EXPECT_EQ(SavedAmount(save, Items::Gems), gems + 3);
  fixture.Wait(1.0);  // GameWinDelay
  EXPECT_TRUE(fixture.IsShown("Canvas/LevelComplete"));
  // The interstitial follows the panel instead of coming with it: none is logged one second after
  // the win, and exactly one is by two seconds later.
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Init Ad:---- Game Play - Level : 1"));
  fixture.Wait(2.0);
  EXPECT_EQ(log.Count(LogLevel::Info, "Init Ad:---- Game Play - Level : 1"), 1);
  EXPECT_EQ(ads::AdsPackage::Instance().InterstitialsShown(), 1);
  EXPECT_FALSE(fixture.IsShown("Canvas/LevelComplete/Time")) << "an untimed level has no clock";
  EXPECT_FALSE(fixture.IsShown("Canvas/LevelComplete/Place")) << "nor a place";
}

TEST(Dunrik_GameControllerRewardsTest, OnlyTheFurthestLevelUnlocksAnother) {
  struct Case {
    int unlocked;
    int won;
    int totalLevels;
    int unlockedAfter;
  };
  // Replaying an earlier level, or winning the mode's last level, unlocks nothing.
  for (const Case& c : {Case{3, 3, 10, 4}, Case{3, 2, 10, 3}, Case{5, 5, 5, 5}}) {
    SCOPED_TRACE(testing::Message() << "won " << c.won << " of " << c.unlocked << " unlocked");
    GameplayFixture fixture;
    fixture.Load("Default", c.won);
    // Set after Load and before the first frame, so each case starts from its own progress.
    // Winning level 3 of 3 unlocked gives 4, winning level 2 leaves 3, and level 5 of a mode with
    // 5 levels stays at 5.
    Dunrik_ModeManager::Instance()->UpdateUnlockLevels("Default", c.unlocked);
    Dunrik_ModeManager::Instance()->GetMode_Data("Default")->TotalLevels = c.totalLevels;
    fixture.Frame();
    CompleteAll(fixture);
    EXPECT_EQ(fixture.SaveFile()["modesData"][0]["unlockedLevels"], c.unlockedAfter);
  }
}

TEST(Dunrik_GameControllerRewardsTest, TheWonPanelShowsWhatTheLevelPaidAndTheClockLeft) {
  struct Case {
    const char* name;
    int totalLevels;  // of the mode; level 5 is its last when 5
    std::string panel;
  };
  for (const Case& c : {Case{"a level with more to come", 10, "Canvas/LevelComplete"},
                        Case{"the mode's last level", 5, "Canvas/FinalComplete"}}) {
    SCOPED_TRACE(c.name);
    GameplayFixture fixture;
    fixture.Load("Default", 5);  // 1:40, bands of 100 coins below 50 % and 5 gems from 40 %
    Dunrik_ModeManager::Instance()->GetMode_Data("Default")->TotalLevels = c.totalLevels;
    fixture.Frame();
    // With the second taken by the first tick, 55 of 100 s are gone. The remaining 45 % lies in
    // both bands, so the panel must show coins as well as gems.
    fixture.Wait(54.0);
    CompleteAll(fixture);
    fixture.Wait(1.0);
    ASSERT_TRUE(fixture.IsShown(c.panel));
    EXPECT_TRUE(fixture.IsShown(c.panel + "/Time"));
    // Read a second after the win and still 45 s, so the clock stops when the level is won.
    EXPECT_EQ(fixture.TextAt(c.panel + "/Time"), "00:45");
    // The numbers count up after the panel appears, so they are read later than the time.
    fixture.Wait(1.5);
    EXPECT_EQ(fixture.TextAt(c.panel + "/Coins"), "100");
    EXPECT_EQ(fixture.TextAt(c.panel + "/Gems"), "5");
  }
}

}  // namespace
