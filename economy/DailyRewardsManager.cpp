/*
 * Decides when the daily reward is due by comparing the stored claim time with the wall clock, and
 * pays it out on demand. OnCreate takes the single role and calls Initialize, which prepares the
 * stored values and starts the polling routine. A poll that finds no reward pending runs
 * CheckOnce, which may set isRewardReady and raises an event; Claimed uses up that flag, writes a
 * new claim time and moves the index on.
 */
#include "economy/DailyRewardsManager.h"

#include <optional>
#include <sstream>
#include <string>

#include "core/Dunrik_InventoryManager.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Log.h"

namespace {

DailyRewardsManager* instance = nullptr;

// Six significant digits, no trailing zeros: 20, 0.5.
std::string FormatHours(float hours) {
  std::ostringstream text;
  text << hours;
  return text.str();
}

}  // namespace

const engine::ComponentType& DailyRewardsManager::StaticType() {
  using C = DailyRewardsManager;
  static const engine::ComponentType type =
      engine::ComponentType::Define<C>("DailyRewardsManager")
          .Field("rewardDatabse", &C::rewardDatabse)
          .Field("nextRewardDelay", &C::nextRewardDelay)
          .Field("checkForRewardDelay", &C::checkForRewardDelay);
  return type;
}

DailyRewardsManager* DailyRewardsManager::Instance() {
  return instance;
}

void DailyRewardsManager::OnCreate() {
  if (instance != nullptr) {
    GetEngine().Remove(Owner());
    return;
  }
  instance = this;
  Initialize();
}

void DailyRewardsManager::OnRemove() {
  // A duplicate that removed itself in OnCreate never held the role, so its end must not clear the
  // pointer to the first manager.
  if (instance == this) {
    instance = nullptr;
  }
}

void DailyRewardsManager::Initialize() {
  engine::SettingsStore& settings = GetEngine().Settings();
  if (settings.GetString(kClaimTimeKey).empty()) {
    StoreClaimTime(GetEngine().Wall().Now());
  }
  ReadNextRewardIndex();
  // Ends an earlier polling loop first; a repeated Initialize would otherwise leave two loops
  // raising events side by side.
  StopRoutines();
  StartRoutine(CheckForRewards());
}

void DailyRewardsManager::ReadNextRewardIndex() {
  engine::SettingsStore& settings = GetEngine().Settings();
  nextRewardIndex = settings.GetInt(kNextIndexKey, 0);
  const int days = rewardDatabse.rewardsCount();
  // With 7 days the valid range is 0 to 6, so a stored 7 becomes 0. An empty table leaves the
  // stored index alone, as there is no range to judge it by.
  if (days > 0 && (nextRewardIndex < 0 || nextRewardIndex >= days)) {
    engine::LogWarning(std::string(kNextIndexKey) + " " + std::to_string(nextRewardIndex) +
                       " lies outside the reward table of " + std::to_string(days) +
                       " days; the table starts again at its first day");
    nextRewardIndex = 0;
    settings.SetInt(kNextIndexKey, nextRewardIndex);
  }
}

engine::Routine DailyRewardsManager::CheckForRewards() {
  for (;;) {
    // With the default delays the checks fall about 1, 7 and 13 game seconds after the start: 5
    // seconds below plus 1 here separate them.
    co_await engine::WaitForSeconds(kFirstWait);
    if (!isRewardReady) {
      CheckOnce();
    }
    co_await engine::WaitForSeconds(engine::GameSeconds{checkForRewardDelay});
  }
}

void DailyRewardsManager::CheckOnce() {
  // An empty table never has a reward ready: there is nothing to claim.
  if (rewardDatabse.rewardsCount() > 0) {
    // One clock reading serves both the repair and the comparison, so a claim time replaced by
    // ClaimTime counts as 0 hours old.
    const engine::WallTime now = GetEngine().Wall().Now();
    if (now.HoursSince(ClaimTime(now)) >= nextRewardDelay) {
      // Ready before the handlers hear it, so a handler may claim at once.
      isRewardReady = true;
      rewardAvailableEvent.Raise();
      return;
    }
  }
  rewardNotAvailableEvent.Raise();
}

// A claim time a little ahead of the clock is accepted: with a delay of 20 hours, one 5 hours
// ahead gives -5 and the reward comes after 25 hours, while one 21 hours ahead is replaced by now.
engine::WallTime DailyRewardsManager::ClaimTime(const engine::WallTime& now) {
  const std::string text =
      GetEngine().Settings().GetString(kClaimTimeKey, engine::FormatIso8601(now));
  const std::optional<engine::WallTime> claimed = engine::ParseIso8601(text);
  if (!claimed) {
    engine::LogWarning(std::string(kClaimTimeKey) + " \"" + text +
                       "\" cannot be read; the wait for the next reward starts now");
  } else if (claimed->HoursSince(now) > nextRewardDelay) {
    // A clock set far ahead and put back would otherwise lock the reward away for as long.
    engine::LogWarning(std::string(kClaimTimeKey) + " " + text + " lies more than " +
                       FormatHours(nextRewardDelay) +
                       " hours ahead of the clock; the wait for the next reward starts now");
  } else {
    return *claimed;
  }
  StoreClaimTime(now);
  return now;
}

void DailyRewardsManager::StoreClaimTime(const engine::WallTime& time) {
  GetEngine().Settings().SetString(kClaimTimeKey, engine::FormatIso8601(time));
}

bool DailyRewardsManager::Claimed() {
  const int days = rewardDatabse.rewardsCount();
  Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance();
  // Before start-up made the inventory there is nowhere to pay into: the reward waits.
  if (!isRewardReady || days == 0 || inventory == nullptr) {
    return false;
  }
  StoreClaimTime(GetEngine().Wall().Now());
  const Reward& reward = rewardDatabse.GetReward(nextRewardIndex);
  const std::string itemName(engine::NameOf(reward.item));
  inventory->UpdateItem(itemName, reward.amount);
  engine::LogInfo("Reward " + itemName + " Added Amount " + std::to_string(reward.amount));
  // Wraps after the last day: with 7 days, 5 becomes 6 and 6 becomes 0.
  nextRewardIndex = nextRewardIndex + 1 < days ? nextRewardIndex + 1 : 0;
  GetEngine().Settings().SetInt(kNextIndexKey, nextRewardIndex);
  isRewardReady = false;
  return true;
}
