// One authored item of a level: a template copied under its spawn node when the level is set
// up. Plain authored data.
#pragma once

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/TemplateRef.h"

struct ItemSpawner {
  engine::TemplateRef Item;  // may be empty: the item is skipped
  engine::ObjectRef SpawnPoint;

  // Authored as {"Item": "Props/Coin", "SpawnPoint": "Modes/Default/Levels/Level1/Items/A"}.
  static const engine::RecordFields<ItemSpawner>& Fields();
};
