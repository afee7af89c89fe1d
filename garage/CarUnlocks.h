// The rules of a car's unlock requirements: whether one is met now and the text that says what
// it asks. A Level condition counts in the car's mode (its unlocked levels, Dunrik_ModeManager);
// a Coins or Gems condition in the inventory. Read afresh at every call.
#pragma once

#include <string>

#include "core/ModeTypes.h"
#include "garage/Unlock_Conditions.h"

// A Level condition: the mode is open and more than amount of its levels are unlocked (amount
// levels completed). A mode without a progress record never meets it. A Coins or Gems
// condition: at least amount in the inventory. A condition of any other kind is never met.
bool ConditionMet(const Unlock_Conditions& condition, ModeTypes mode);

// "\n1500 Coins Required", "\n30 Gems Required", "Unlock Endless Mode", "Unlock Endless Mode 5
// Levels", or for the Default mode "Unlock Levels 6" (the level to reach); empty for a kind
// that is none of them.
std::string ConditionInfo(const Unlock_Conditions& condition, ModeTypes mode);

// The amount of coins or gems held for a Coins or Gems condition; 0 for any other.
int CurrencyHeld(RequiredType kind);
