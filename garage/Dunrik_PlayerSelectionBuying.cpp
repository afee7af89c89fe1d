// Buying or claiming the car on show: Buy checks its requirements and asks to confirm the charge,
// PurchaseItem checks again, charges once and unlocks the car.
#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_PlayerManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "garage/CarUnlocks.h"
#include "garage/Dunrik_PlayerSelection.h"
#include "platform/engine/DisplayPreferences.h"
#include "platform/engine/Engine.h"

namespace {

constexpr engine::Color kFailure{0.93f, 0.25f, 0.22f, 1.0f};
constexpr engine::Color kSuccess{0.3f, 0.85f, 0.35f, 1.0f};

}  // namespace

// Every condition in order: an unmet Level condition's text replaces the message, an unmet
// currency condition's text is added to it; the first met currency condition while all before
// it were met is the charge.
bool Dunrik_PlayerSelection::CheckRequirements() {
  const PlayerAttributes& car = Players[static_cast<std::size_t>(current)];
  std::string message;
  selectedItem = Unlock_Conditions{RequiredType::Coins, 0, {}};
  bool ok = true;
  for (const Unlock_Conditions& condition : car.conditions) {
    const bool met = ConditionMet(condition, car.modeType);
    if (condition.requiredType == RequiredType::Level) {
      if (!met) {
        message = ConditionInfo(condition, car.modeType);
        ok = false;
      }
    } else if (!met) {
      message += ConditionInfo(condition, car.modeType);
      ok = false;
    } else if (ok) {
      selectedItem = Unlock_Conditions{condition.requiredType, condition.amount, {}};
    }
  }
  if (Selection_UI.BuyMessage) {
    Selection_UI.BuyMessage->color = kFailure;
    Selection_UI.BuyMessage->SetText(
        engine::DisplayPreferences(GetEngine().Settings()).OutcomeText(message, false));
  }
  return ok;
}

void Dunrik_PlayerSelection::Buy() {
  pendingCar_ = -1;
  if (Selection_UI.ConfirmationAmount) {
    Selection_UI.ConfirmationAmount->SetText("");
  }
  if (IsUnlocked(current) || current >= CarCount()) {
    return;
  }
  if (!CheckRequirements()) {
    engine::SetShown(Selection_UI.BuyMessagePanel, true);
    return;
  }
  pendingCar_ = current;
  engine::SetShown(Selection_UI.ConfirmationPanel, true);
  if (selectedItem.amount >= 1 && Selection_UI.ConfirmationAmount) {
    const char* currency = selectedItem.requiredType == RequiredType::Gems ? " Gems" : " Coins";
    Selection_UI.ConfirmationAmount->SetText("for " + std::to_string(selectedItem.amount) +
                                             currency);
  }
}

void Dunrik_PlayerSelection::PurchaseItem() {
  engine::SetShown(Selection_UI.ConfirmationPanel, false);
  // One confirmation of one Buy, for the car it was asked for.
  const bool asked = pendingCar_ == current && !IsUnlocked(current);
  pendingCar_ = -1;
  if (!asked) {
    return;
  }
  // The balance may have changed since Buy: the requirements are tested again.
  if (!CheckRequirements()) {
    LoadCurrencyUI();
    engine::SetShown(Selection_UI.BuyMessagePanel, true);
    return;
  }
  Charge(selectedItem);
  engine::Engine& engine = GetEngine();
  Dunrik_PlayerManager::Instance(engine).UnlockPlayer(current);
  Players[static_cast<std::size_t>(current)].Locked = false;
  GetPlayerInfo();
  ShowMessage("Purchased Successfully", true);
  LoadCurrencyUI();
  Dunrik_SaveLoad::SaveProgress();
}

void Dunrik_PlayerSelection::Charge(const Unlock_Conditions& charge) {
  Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance();
  if (inventory == nullptr || charge.amount <= 0) {
    return;
  }
  if (charge.requiredType == RequiredType::Gems) {
    inventory->AddGems(-charge.amount);
  } else {
    inventory->AddCoin(-charge.amount);
  }
}

void Dunrik_PlayerSelection::ShowMessage(const std::string& text, bool success) {
  if (Selection_UI.BuyMessage) {
    Selection_UI.BuyMessage->color = success ? kSuccess : kFailure;
    Selection_UI.BuyMessage->SetText(
        engine::DisplayPreferences(GetEngine().Settings()).OutcomeText(text, success));
  }
  engine::SetShown(Selection_UI.BuyMessagePanel, true);
}
