// What the level's item components (nitro, armour, stinger) share: whether the player can use
// an item now, how many of a kind the inventory holds, spending one, and the sound an item
// makes. Plain functions over the level controller and the inventory manager.
#pragma once

#include <string>

#include "core/Items.h"

class Dunrik_GameController;

namespace LevelItems {

// The level is being played with its clock running: not before play, not behind the briefing,
// the pause menu, a cut-scene or an advertisement, and not once the level has ended.
bool CanUse(const Dunrik_GameController& level);
// The amount of the first inventory entry of that kind; 0 without the entry or the inventory.
int Held(Items item);
// Takes one of that kind from the inventory, which saves; false, taking nothing, without one.
bool Spend(Items item);
// Plays the clip on the level's sound-effect source, if it has one.
void PlaySound(const Dunrik_GameController& level, const std::string& clip);

}  // namespace LevelItems
