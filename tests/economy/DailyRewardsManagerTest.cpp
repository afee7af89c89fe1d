// The daily reward's timing on the shipped main menu, driven by the wall clock and game time: the
// first reward 20 hours after the first start (exactly 20 is enough), the days in table order
// and the week again after day 7, the wait counted from each claim, a claim paid only while a
// reward is ready, and the mends: a claim time that cannot be read or lies far ahead, and a next
// day the table does not have, each logged and put right, never paying a reward.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Dunrik_InventoryManager.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/DailyRewardsMenu.h"

namespace {

using engine::LogLevel;
// The wall clock is advanced in hours, so 20.0 - kSecond means 19 hours, 59 minutes and 59
// seconds.
constexpr double kSecond = 1.0 / 3600.0;  // in hours

class DailyRewardsManagerTest : public DailyRewardsMenu {
 protected:
  int Amount(Items item) {
    // The inventory is searched by the enum's name, so each item in the reward table needs an
    // inventory entry spelled exactly as NameOf gives it.
    return Dunrik_InventoryManager::Instance()->FindItem(engine::NameOf(item))->Amount;
  }
  // The default of -1 marks a missing key, since 0 is a real index, the first day.
  int NextIndex() { return Engine().Settings().GetInt(DailyRewardsManager::kNextIndexKey, -1); }
};

TEST_F(DailyRewardsManagerTest, TheFirstRewardIsReadyExactlyTwentyHoursAfterTheFirstStart) {
  Open();
  EXPECT_EQ(ClaimTime(), kStart) << "the first start counts as a claim";
  EXPECT_FALSE(Engine().Settings().HasKey(DailyRewardsManager::kNextIndexKey));
  EXPECT_EQ(Manager().nextRewardIndex, 0);
  int available = 0;
  int notAvailable = 0;
  // The events belong to the class and not to one manager, and the handlers hold references to the
  // counters of this test. They must be unsubscribed before those counters go out of scope.
  const auto a = DailyRewardsManager::rewardAvailableEvent.Subscribe([&] { ++available; });
  const auto n = DailyRewardsManager::rewardNotAvailableEvent.Subscribe([&] { ++notAvailable; });

  // The two advances add up to exactly 20 hours, which pins the limit: one second less raises only
  // the "not available" event, and equality is enough to be ready.
  wall.Advance(20.0 - kSecond);
  Checks();
  EXPECT_FALSE(Manager().isRewardReady) << "a second short of 20 hours";
  EXPECT_EQ(notAvailable, 1);
  wall.Advance(kSecond);
  Checks();
  EXPECT_TRUE(Manager().isRewardReady) << "20 hours to the second";
  EXPECT_EQ(available, 1);
  // With a reward ready, further checks would raise one event or the other; both counts staying at
  // 1 shows that none run.
  Checks(3);
  EXPECT_EQ(available, 1) << "raised once; no checks while ready";
  EXPECT_EQ(notAvailable, 1);
  DailyRewardsManager::rewardAvailableEvent.Unsubscribe(a);
  DailyRewardsManager::rewardNotAvailableEvent.Unsubscribe(n);
}

TEST_F(DailyRewardsManagerTest, ChecksRunAGameSecondAfterTheScreenOpensThenEverySixOnGameTime) {
  // Stored before the menu opens, so the 20 hours are already over and only the timing of the
  // first check, between 0.9 and 1.1 game seconds, decides when the reward is found.
  StoreClaimTime(ClockText(-20.0));
  Open();
  harness.Game().Wait(0.9);
  EXPECT_FALSE(Manager().isRewardReady);
  harness.Game().Wait(0.2);
  EXPECT_TRUE(Manager().isRewardReady) << "the first check, a second in";

  // Claiming clears readiness and sets the checks going again. The wall clock stands still
  // meanwhile, so each check raises "not available" and the event can be used to count them: 12
  // seconds hold two checks six seconds apart.
  ASSERT_TRUE(Manager().Claimed());
  int checks = 0;
  const auto n = DailyRewardsManager::rewardNotAvailableEvent.Subscribe([&] { ++checks; });
  harness.Game().Wait(12.0);
  EXPECT_EQ(checks, 2) << "every checkForRewardDelay + 1 seconds";
  Engine().Time().SetTimeScale(0.0);
  // At the normal time scale 30 seconds would bring five more checks.
  harness.Game().Wait(30.0);
  EXPECT_EQ(checks, 2) << "a frozen game clock holds the checks";
  DailyRewardsManager::rewardNotAvailableEvent.Unsubscribe(n);

  wall.Advance(20.0);
  // The new run has only the stored claim time to go by; readiness has to be worked out again from
  // it.
  Relaunch();
  EXPECT_FALSE(Manager().isRewardReady) << "readiness is not kept";
  harness.Game().Wait(1.1);
  EXPECT_TRUE(Manager().isRewardReady) << "found again a second after the screen opens";
}

TEST_F(DailyRewardsManagerTest, ClaimsPayTheDaysInOrderAndTheWeekStartsAgainAfterDaySeven) {
  Open();
  const RewardsDatabase& table = Manager().rewardDatabse;
  ASSERT_EQ(table.rewardsCount(), 7);
  // The index left behind by each claim: claim 0 pays GetReward(0) and leaves 1, claim 6 pays
  // GetReward(6) and wraps to 0, and claim 7 pays GetReward(0) again and leaves 1.
  const std::vector<int> expectedIndex = {1, 2, 3, 4, 5, 6, 0, 1};
  for (int claim = 0; claim < 8; ++claim) {
    SCOPED_TRACE(claim);
    ReadyAfter(20.0);
    const Reward& reward = table.GetReward(claim % 7);
    const int before = Amount(reward.item);
    engine::ScopedLogCapture log;
    ASSERT_TRUE(Manager().Claimed());
    EXPECT_EQ(Amount(reward.item), before + reward.amount);
    EXPECT_TRUE(harness.SaveWritten()) << "paid into the save file";
    EXPECT_EQ(log.Count(LogLevel::Info, "Reward " + engine::NameOf(reward.item) + " Added Amount " +
                                            std::to_string(reward.amount)),
              1);
    // The stored index and the one in memory must agree, or a relaunch would go on from a
    // different day.
    EXPECT_EQ(NextIndex(), expectedIndex[claim]);
    EXPECT_EQ(Manager().nextRewardIndex, expectedIndex[claim]);
    // Each claim stamps the current clock, which is why every round needs a full 20 hours again.
    EXPECT_EQ(ClaimTime(), ClockText());
    EXPECT_FALSE(Manager().isRewardReady);
  }
}

TEST_F(DailyRewardsManagerTest, TheNextWaitCountsFromTheClaimAndAClaimPaysOnlyWhileReady) {
  Open();
  const int coins = Amount(Items::Coins);
  {
    engine::ScopedLogCapture log;
    EXPECT_FALSE(Manager().Claimed()) << "nothing ready yet";
    EXPECT_TRUE(log.Lines().empty());
  }
  EXPECT_EQ(Amount(Items::Coins), coins);
  // A refused claim must leave the stored time alone; stamping it would make an early press
  // lengthen the wait.
  EXPECT_EQ(ClaimTime(), kStart);

  ReadyAfter(20.0);
  // The claim comes at hour 25, five hours after the reward was ready. The next is therefore due
  // at hour 45: not ready at hour 40, after 15 more, and ready after the last 5.
  wall.Advance(5.0);
  ASSERT_TRUE(Manager().Claimed());
  EXPECT_FALSE(Manager().Claimed()) << "a second claim in the same frame";
  EXPECT_EQ(Amount(Items::Coins), coins + Manager().rewardDatabse.GetReward(0).amount);
  EXPECT_EQ(NextIndex(), 1);

  wall.Advance(15.0);
  Checks();
  EXPECT_FALSE(Manager().isRewardReady) << "20 hours after it was ready, 15 after the claim";
  ReadyAfter(5.0);
}

TEST_F(DailyRewardsManagerTest, AClaimTimeThatCannotBeReadCountsAsAClaimNow) {
  // Four ways to be unreadable: no date at all, another date layout, a day that does not exist in
  // February, and a time without its UTC offset.
  for (const char* text :
       {"garbage", "3/1/2026 9:30:00 AM", "2026-02-30T09:30:00+01:00", "2026-03-01T09:30:00"}) {
    SCOPED_TRACE(text);
    StoreClaimTime(text);
    Relaunch();
    engine::ScopedLogCapture log;
    // The first check replaces the bad text with the current time, so the other two read a good
    // value and have nothing to warn about.
    Checks(3);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        std::string("Reward_Claim_DateTime \"") + text +
                            "\" cannot be read; the wait for the next reward starts now"),
              1)
        << "once: the claim time is put right";
    EXPECT_EQ(ClaimTime(), ClockText());
    EXPECT_FALSE(Manager().isRewardReady) << "no free reward";
    wall.Advance(20.0 - kSecond);
    Checks();
    EXPECT_FALSE(Manager().isRewardReady);
    ReadyAfter(kSecond);
  }
}

TEST_F(DailyRewardsManagerTest, AClaimTimeFarAheadCountsAsNowWhileASmallStepBackWaitsItOut) {
  struct Case {
    const char* name;
    double hoursAhead;
    bool mended;
    double readyAfter;  // hours from now
  };
  // Only a time more than 20 hours ahead is mended. One exactly 20 hours ahead is kept and waited
  // out, 20 + 20 = 40 hours; two hours ahead gives 2 + 20 = 22. A mended time starts a plain wait
  // of 20.
  const Case cases[] = {
      {"ten years ahead", 24.0 * 3652.0, true, 20.0},
      {"a second more than the delay", 20.0 + kSecond, true, 20.0},
      {"the delay itself", 20.0, false, 40.0},
      {"two hours: the clock was put back a little", 2.0, false, 22.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Kept as text because ClockText(c.hoursAhead) moves with the clock; an unmended time must
    // still be this same string after the check.
    const std::string stored = ClockText(c.hoursAhead);
    StoreClaimTime(stored);
    Relaunch();
    engine::ScopedLogCapture log;
    Checks();
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Reward_Claim_DateTime " + stored +
                            " lies more than 20 hours ahead of the clock; the wait for the next "
                            "reward starts now"),
              c.mended ? 1 : 0);
    EXPECT_EQ(ClaimTime(), c.mended ? ClockText() : stored);
    wall.Advance(c.readyAfter - kSecond);
    Checks();
    EXPECT_FALSE(Manager().isRewardReady);
    ReadyAfter(kSecond);
  }
}

TEST_F(DailyRewardsManagerTest, ANextDayTheTableDoesNotHaveStartsTheWeekAgain) {
  struct Case {
    int stored;
    int next;
  };
  // The table's indexes run from 0 to 6, so -1 and 7 lie just outside at either end. The stored 3
  // is the control: it is kept, with no warning.
  for (const Case c : {Case{-1, 0}, Case{7, 0}, Case{99, 0}, Case{3, 3}}) {
    SCOPED_TRACE(c.stored);
    Engine().Settings().SetInt(DailyRewardsManager::kNextIndexKey, c.stored);
    // The capture starts before the relaunch because this warning comes while the manager starts,
    // and not from a later check as with the claim times.
    engine::ScopedLogCapture log;
    Relaunch();
    EXPECT_EQ(Manager().nextRewardIndex, c.next);
    EXPECT_EQ(NextIndex(), c.next);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Next_Reward_Index " + std::to_string(c.stored) +
                            " lies outside the reward table of 7 days; the table starts again at "
                            "its first day"),
              c.stored == c.next ? 0 : 1);
  }
}

TEST_F(DailyRewardsManagerTest, ASecondManagerOnTheScreenRemovesItself) {
  Open();
  DailyRewardsManager* first = DailyRewardsManager::Instance();
  Engine().CreateObject("AnotherManager").AddComponent<DailyRewardsManager>();
  // A frame is run before looking, so the new manager has had its chance to start and remove
  // itself. The shared instance must still be the first one.
  harness.Game().Frame();
  EXPECT_EQ(DailyRewardsManager::Instance(), first);
  EXPECT_EQ(Engine().FindByPath("AnotherManager"), nullptr);
}

TEST_F(DailyRewardsManagerTest, TheShippedWeekPaysCoinsGemsAndItemsRisingTowardsDaySeven) {
  Open();
  const RewardsDatabase& table = Manager().rewardDatabse;
  ASSERT_EQ(table.rewardsCount(), 7);
  // Coins and gems are followed separately, each against its own last amount, so a day of another
  // kind in between does not break the rising order.
  int lastCoins = 0;
  int lastGems = 0;
  bool items = false;
  for (const Reward& reward : table.rewards) {
    SCOPED_TRACE(engine::NameOf(reward.item));
    EXPECT_GT(reward.amount, 0);
    // The sprite is a path relative to the assets folder, so a misspelt name in the table fails
    // here.
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::path(MD_ASSETS_DIR) / reward.sprite))
        << reward.sprite;
    if (reward.item == Items::Coins) {
      EXPECT_GT(reward.amount, lastCoins) << "more coins each time";
      lastCoins = reward.amount;
    } else if (reward.item == Items::Gems) {
      EXPECT_GT(reward.amount, lastGems) << "more gems each time";
      lastGems = reward.amount;
    } else {
      items = true;
    }
  }
  EXPECT_GT(lastCoins, 0);
  EXPECT_TRUE(items) << "items as well as coins and gems";
  EXPECT_EQ(table.GetReward(6).item, Items::Gems) << "the week ends on its richest day";
  // Gem amounts only rise through the week, so matching the last one seen makes day seven's the
  // largest.
  EXPECT_EQ(table.GetReward(6).amount, lastGems);
}

}  // namespace
