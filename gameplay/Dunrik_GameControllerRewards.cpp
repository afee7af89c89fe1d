// Rewards of a won level: the bands paid by the share of the countdown left, the doubled
// reward, the completion panel's texts, the next level's unlock and the interstitial. Every
// payment is in the save file when the call returns.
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
  if (auto* counter = text.Object()->GetComponent<NumberCounter>()) {
    counter->SetValue(amount);
  }
}

}  // namespace

void Dunrik_GameController::GiveRewards() {
  if (Level().RewardLevels.empty()) {
    engine::LogError("No rewards have been defined in the inspector !");
    return;
  }
  for (std::size_t band = 0; band < Level().RewardLevels.size(); ++band) {
    CalculateRewardAmount(static_cast<int>(band));
  }
}

void Dunrik_GameController::CalculateRewardAmount(int bandIndex) {
  const Level_Data& level = Level();
  const int length = level.Minutes * 60 + level.Seconds;
  // Multiplied before dividing, so whole seconds give exact percentages (45 of 100 is 45).
  TimePerct_ = length > 0 ? LevelTime_ * 100.0f / static_cast<float>(length) : 0.0f;
  const int percent = static_cast<int>(TimePerct_);
  const Reward_Data& band = level.RewardLevels[static_cast<std::size_t>(bandIndex)];
  if (percent < band.MinTime || percent > band.MaxTime) {
    return;
  }
  const InventoryItem paid = GetReward(bandIndex);
  reward_ = paid.Amount;
  const std::string name = engine::NameOf(paid.item);
  SetLevelRewards(name, reward_);
  if (name == engine::NameOf(levelCompleteUI.adRewardType)) {
    adReward_ = reward_;
  }
  UpdateInventory(name, reward_);
  engine::LogInfo("Reward # -> " + std::to_string(reward_) + " " + name);
}

InventoryItem Dunrik_GameController::GetReward(int bandIndex) const {
  return Level().RewardLevels[static_cast<std::size_t>(bandIndex)].RewardInfo;
}

void Dunrik_GameController::SetLevelRewards(const std::string& rewardName, int amount) {
  if (rewardName == engine::NameOf(RewardTypes::Coins)) {
    LevelCoins_ = SaturatingAdd(LevelCoins_, amount);
  } else if (rewardName == engine::NameOf(RewardTypes::Gems)) {
    LevelGems_ = SaturatingAdd(LevelGems_, amount);
  }
}

void Dunrik_GameController::_2XReward() {
  if (rewardDoubled_) {
    return;
  }
  rewardDoubled_ = true;
  const std::string name = engine::NameOf(levelCompleteUI.adRewardType);
  SetLevelRewards(name, adReward_);
  UpdateInventory(name, adReward_);
  UpdateLevelCompleteUI();
}

void Dunrik_GameController::UpdateLevelCompleteUI() {
  ShowEarned(levelCompleteUI.coinsEarned, LevelCoins_);
  ShowEarned(levelCompleteUI.gemsEarned, LevelGems_);
  if (levelCompleteUI.timeSpent) {
    levelCompleteUI.timeSpent->SetText(time_);
  }
}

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
