// The shipped gameplay scene with a level being played, for the tests of the items that do
// something in a level (nitro, armour, the stinger): the player's car, the inventory's amounts,
// putting the car into a trigger zone, and the sounds the level asked for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Items.h"
#include "platform/engine/InputState.h"
#include "tests/fixtures/GameHarness.h"

namespace engine {
class SceneObject;
}

class ItemsLevel {
 public:
  // Plays the Default level (its briefing dismissed, one frame in).
  void Open(int level) { harness.OpenLevel("Default", level); }

  engine::SceneObject& Car();
  int Held(Items item);
  // Gives or takes items until the inventory holds amount of the kind.
  void SetHeld(Items item, int amount);
  // The amount of the kind in the save file.
  int Saved(Items item);
  // The player's car at rest at the middle of the trigger zone at the path; two frames on.
  void PutCarInto(std::string_view zonePath);
  // The clips asked for since the last call.
  std::vector<std::string> Sounds();
  // One frame with the key down, then one with it up.
  void Tap(engine::Key key);

  GameHarness harness;
};
