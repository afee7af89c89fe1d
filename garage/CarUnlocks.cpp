/*
 * Judges one unlock condition against the mode's progress or the currency held, and words it for
 * the player. ConditionMet and ConditionInfo share the same reading of a Level amount, so a change
 * to one needs the other changed too.
 */
#include "garage/CarUnlocks.h"

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "core/Modes_Data.h"

bool ConditionMet(const Unlock_Conditions& condition, ModeTypes mode) {
  switch (condition.requiredType) {
    case RequiredType::Level: {
      Dunrik_ModeManager* modes = Dunrik_ModeManager::Instance();
      const std::string name = engine::NameOf(mode);
      const Modes_Data* progress = modes != nullptr ? modes->GetMode_Data(name) : nullptr;
      // Strictly more, because the newest unlocked level is not yet completed: an amount of 5
      // needs 6 unlocked levels.
      return progress != nullptr && !progress->locked &&
             progress->unlockedLevels > condition.amount;
    }
    case RequiredType::Coins:
    case RequiredType::Gems:
      return CurrencyHeld(condition.requiredType) >= condition.amount;
  }
  return false;
}

std::string ConditionInfo(const Unlock_Conditions& condition, ModeTypes mode) {
  const std::string amount = std::to_string(condition.amount);
  switch (condition.requiredType) {
    case RequiredType::Coins:
      return "\n" + amount + " Coins Required";
    case RequiredType::Gems:
      return "\n" + amount + " Gems Required";
    case RequiredType::Level: {
      const std::string name = engine::NameOf(mode);
      // Tested before the mode, so an amount of 0 or 1 names just the mode, Default included.
      if (condition.amount <= 1) {
        return "Unlock " + name + " Mode";
      }
      if (mode != ModeTypes::Default) {
        return "Unlock " + name + " Mode " + amount + " Levels";
      }
      // The level to reach is one past the amount, in step with the strict comparison in
      // ConditionMet.
      return "Unlock Levels " + std::to_string(condition.amount + 1);
    }
  }
  return {};
}

int CurrencyHeld(RequiredType kind) {
  const Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance();
  // Without an inventory nothing is held, so any currency condition above 0 fails.
  if (inventory == nullptr) {
    return 0;
  }
  switch (kind) {
    case RequiredType::Coins:
      return inventory->Coins();
    case RequiredType::Gems:
      return inventory->Gems();
    case RequiredType::Level:
      break;
  }
  return 0;
}
