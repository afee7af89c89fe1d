// One unlock requirement of a car: enough progress in the car's mode (Level), or at least an
// amount of coins or gems. Authored on the garage's cars; info is the requirement's text, built
// when the garage starts.
#pragma once

#include <string>

#include "garage/RequiredType.h"
#include "platform/engine/AuthoredValue.h"

struct Unlock_Conditions {
  RequiredType requiredType = RequiredType::Level;
  int amount = 0;
  std::string info;

  // Authored as {"requiredType": "Coins", "amount": 2500}.
  static const engine::RecordFields<Unlock_Conditions>& Fields();
};
