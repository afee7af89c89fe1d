// The daily reward's timing and its place in the reward table: a reward is ready each time
// nextRewardDelay hours of the wall clock have passed since the last claim; rewards are paid
// into the inventory in table order, and the table starts again after its last day. The claim
// time ("Reward_Claim_DateTime", ISO 8601 with its UTC offset) and the next day
// ("Next_Reward_Index") live in the settings store; readiness is found again by the first check
// of each new manager.
// A scene object of the screen that offers the reward: the first one created takes the role
// and sets up at once, a second removes itself; it ends with its screen. The readiness check
// runs on game time while the manager's object is shown.
#pragma once

#include <string_view>

#include "economy/RewardsDatabase.h"
#include "platform/engine/Component.h"
#include "platform/engine/Signal.h"
#include "platform/engine/WallTime.h"

class DailyRewardsManager : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  static constexpr std::string_view kClaimTimeKey = "Reward_Claim_DateTime";
  static constexpr std::string_view kNextIndexKey = "Next_Reward_Index";
  // The readiness routine's fixed wait before each check, added to checkForRewardDelay.
  static constexpr engine::GameSeconds kFirstWait{1.0};

  // The live manager, or nullptr while no screen holds one.
  static DailyRewardsManager* Instance();

  // Of the class, not of a manager, so a panel may subscribe before a manager exists. Raised
  // once when a reward becomes ready, and at each check that finds none ready.
  static inline engine::Signal rewardAvailableEvent;
  static inline engine::Signal rewardNotAvailableEvent;

  // Authored.
  RewardsDatabase rewardDatabse;
  float nextRewardDelay = 20.0f;     // hours of the wall clock from a claim to the next reward
  float checkForRewardDelay = 5.0f;  // game seconds between checks, after kFirstWait

  int nextRewardIndex = 0;     // from "Next_Reward_Index"
  bool isRewardReady = false;  // ready and not yet claimed; not kept

  // Stores the wall clock's time as the claim time when none is stored, so the first reward
  // comes nextRewardDelay hours after the first start; reads the next day (a day the table
  // does not have counts as its first, with a warning); starts the readiness routine anew.
  void Initialize();
  // Repeats until the manager ends: wait kFirstWait, check unless a reward is ready already,
  // wait checkForRewardDelay.
  engine::Routine CheckForRewards();
  // Pays the reward of nextRewardIndex, logs "Reward <item> Added Amount <amount>", moves on a
  // day and restarts the wait from now. Only while a reward is ready, so presses that arrive
  // together pay once; false, doing nothing, otherwise and for an empty table.
  bool Claimed();

 protected:
  // Once: takes the role and sets up, or removes its object when a manager lives already.
  void OnCreate() override;
  void OnRemove() override;

 private:
  void CheckOnce();
  // The claim time, with the mends for a stored text that cannot be read or that lies more
  // than nextRewardDelay hours ahead of now: each is logged as a warning, and the wait starts
  // again from now (stored).
  engine::WallTime ClaimTime(const engine::WallTime& now);
  void StoreClaimTime(const engine::WallTime& time);
  void ReadNextRewardIndex();
};
