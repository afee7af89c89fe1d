// Rewards of a won level: the bands paid by the share of the countdown left, a passed race's
// coins, the doubled reward, the completion panels' texts, the next level's unlock and the
// interstitial. Every payment is in the save file when the call returns.
#include <optional>
#include <string>

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/SaturatingAdd.h"
#include "economy/Dunrik_AdsManager.h"
#include "gameplay/Dunrik_GameController.h"
#include "gameplay/NumberCounter.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace {

// Without an inventory nothing is stored, yet the level's totals still count the amount, as they
// are kept apart from it.
void UpdateInventory(const std::string& itemName, int amount) {
  if (Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance()) {
    inventory->UpdateItem(itemName, amount);
  }
}

// Writes the amount into the text and counts its counting text to it.
void ShowEarned(const engine::ComponentRef<engine::Text>& text, int amount) {
  if (!text) {
    return;
  }
  text->SetText(std::to_string(amount));
  // A text without a NumberCounter simply keeps the amount written above.
  if (auto* counter = text.Object()->GetComponent<NumberCounter>()) {
    counter->SetValue(amount);
  }
}

}  // namespace

// Pays by the share of time left. A level that is not time-based never ticks, so LevelTime_ keeps
// its full length and the share is 100 percent, or 0 if no length was authored.
void Dunrik_GameController::GiveRewards() {
  if (Level().RewardLevels.empty()) {
    engine::LogError("No rewards have been defined in the inspector !");
    return;
  }
  const Payout payout = CalculateRewardAmount(Level(), LevelTime_);
  TimePerct_ = payout.TimePerct;
  for (const InventoryItem& paid : payout.rewards) {
    PayReward(paid);
  }
}

// Works only from its arguments and pays nothing itself; GiveRewards does the paying. A level
// without a length counts as 0 percent, which avoids dividing by zero, and if no band fits, the
// list of rewards is empty.
Dunrik_GameController::Payout Dunrik_GameController::CalculateRewardAmount(const Level_Data& level,
                                                                           float levelTime) {
  Payout payout;
  const int length = level.Minutes * 60 + level.Seconds;
  // Multiplied before dividing, so whole seconds give exact percentages (45 of 100 is 45).
  payout.TimePerct = length > 0 ? levelTime * 100.0f / static_cast<float>(length) : 0.0f;
  // Cut to a whole percent so that bands with whole limits leave no gap: 50 seconds left of 120 is
  // 41.67, taken as 41, which a band ending at 41 covers and one starting at 42 does not.
  const int percent = static_cast<int>(payout.TimePerct);
  // Both limits are inclusive and the search does not stop at the first match, so overlapping
  // bands all pay: at 45 percent, bands of 0 to 45 and 45 to 100 give two rewards.
  for (const Reward_Data& band : level.RewardLevels) {
    if (percent >= band.MinTime && percent <= band.MaxTime) {
      payout.rewards.push_back(band.RewardInfo);
    }
  }
  return payout;
}

// Counts the amount for the panels and adds it to the inventory. With several bands reward_ keeps
// only the last amount; the sums are in LevelCoins_ and LevelGems_.
void Dunrik_GameController::PayReward(const InventoryItem& paid) {
  reward_ = paid.Amount;
  CountPaid(paid.item, reward_);
  const std::string name = engine::NameOf(paid.item);
  UpdateInventory(name, reward_);
  engine::LogInfo("Reward # -> " + std::to_string(reward_) + " " + name);
}

// Adds to the totals rather than replacing them. An item that is neither coins nor gems is not
// counted here, though PayReward still sends it to the inventory.
void Dunrik_GameController::SetLevelRewards(Items item, int amount) {
  const std::optional<RewardTypes> kind = RewardTypeOf(item);
  if (kind == RewardTypes::Coins) {
    LevelCoins_ = SaturatingAdd(LevelCoins_, amount);
  } else if (kind == RewardTypes::Gems) {
    LevelGems_ = SaturatingAdd(LevelGems_, amount);
  }
}

// adReward_ gathers the part of the earnings that _2XReward can pay a second time, which is only
// the kind named by adRewardType.
void Dunrik_GameController::CountPaid(Items item, int amount) {
  SetLevelRewards(item, amount);
  if (RewardTypeOf(item) == levelCompleteUI.adRewardType) {
    adReward_ = SaturatingAdd(adReward_, amount);
  }
}

// Only counts the coins for the panels and the doubled reward; the inventory is not touched here.
// A non-empty place is what makes the place row appear.
void Dunrik_GameController::CountRaceReward(int coins, const std::string& place) {
  CountPaid(Items::Coins, coins);
  racePlace_ = place;
}

// Pays adReward_ once more, at most once per controller. With coins as the kind, 200 from a band
// and 300 from a race make adReward_ 500, and LevelCoins_ goes from 500 to 1000. SetLevelRewards
// is used instead of CountPaid so that adReward_ itself does not grow.
void Dunrik_GameController::_2XReward() {
  if (rewardDoubled_) {
    return;
  }
  rewardDoubled_ = true;
  const Items item = ItemOf(levelCompleteUI.adRewardType);
  SetLevelRewards(item, adReward_);
  UpdateInventory(engine::NameOf(item), adReward_);
  UpdateLevelCompleteUI();
}

const LevelCompleteUI& Dunrik_GameController::WonPanelUI() const {
  return currentLevel_ >= PlayableLevels_ ? finalCompleteUI : levelCompleteUI;
}

// Rewrites everything from the stored totals, so it can run again after _2XReward changes them.
void Dunrik_GameController::UpdateLevelCompleteUI() {
  const LevelCompleteUI& ui = WonPanelUI();
  ShowEarned(ui.coinsEarned, LevelCoins_);
  ShowEarned(ui.gemsEarned, LevelGems_);
  if (ui.timeSpent) {
    ui.timeSpent->SetText(time_);
  }
  engine::SetShown(ui.timeRow, isTimerEnabled_);
  if (ui.placeText) {
    ui.placeText->SetText(racePlace_);
  }
  engine::SetShown(ui.placeRow, !racePlace_.empty());
  ShowRecord(ui);
}

// An unfinished run hides both the record row and the new-best mark and leaves their texts alone.
void Dunrik_GameController::ShowRecord(const LevelCompleteUI& ui) const {
  const bool timed = splits_.Finished();
  engine::SetShown(ui.recordRow, timed);
  engine::SetShown(ui.newBest, timed && splits_.NewBest());
  if (!timed) {
    return;
  }
  // A new best shows its own time as the best, so the result does not depend on the stored record.
  // Against a record of 62 seconds, a run of 60.5 shows 60.5 in both texts, while a run of 65
  // shows 65 and 62.
  const LevelRecord* before = splits_.Best();
  const double best =
      splits_.NewBest() || before == nullptr ? splits_.RunSeconds() : before->bestSeconds;
  if (ui.runTime) {
    ui.runTime->SetText(RecordTimeText(splits_.RunSeconds()));
  }
  if (ui.bestTime) {
    ui.bestTime->SetText(RecordTimeText(best));
  }
}

// Only winning the newest unlocked level opens another. With 4 of 10 unlocked, winning level 4
// opens level 5, while replaying level 2 changes nothing; the last playable level has nothing
// after it to open.
void Dunrik_GameController::UpdateLevel() {
  Dunrik_ModeManager* modes = Dunrik_ModeManager::Instance();
  const Modes_Data* mode = modes != nullptr ? modes->GetMode_Data(currentMode_) : nullptr;
  if (mode == nullptr || currentLevel_ != mode->unlockedLevels ||
      currentLevel_ >= PlayableLevels_) {
    return;
  }
  modes->UpdateUnlockLevels(currentMode_, currentLevel_ + 1);
  Dunrik_SaveLoad::SaveProgress();
}

void Dunrik_GameController::ShowAd() {
  Dunrik_AdsManager::ShowInterstitial("Game Play - Level : " + std::to_string(currentLevel_));
}
