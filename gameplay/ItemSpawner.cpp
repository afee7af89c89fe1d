/*
 * Maps the authored names of an item's template and spawn node to the struct's members.
 */
#include "gameplay/ItemSpawner.h"

const engine::RecordFields<ItemSpawner>& ItemSpawner::Fields() {
  static const auto fields = engine::RecordFields<ItemSpawner>()
                                 .Field("Item", &ItemSpawner::Item)
                                 .Field("SpawnPoint", &ItemSpawner::SpawnPoint);
  return fields;
}
