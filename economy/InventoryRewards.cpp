/*
 * Adds item and amount, both optional, to the shared reward fields; passing true makes the button
 * required.
 */
#include "economy/InventoryRewards.h"

const engine::RecordFields<InventoryRewards>& InventoryRewards::Fields() {
  static const auto fields = RewardItem::FieldsOf<InventoryRewards>(true)
                                 .Field("item", &InventoryRewards::item)
                                 .Field("amount", &InventoryRewards::amount);
  return fields;
}
