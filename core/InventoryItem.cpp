/*
 * Ties the authored keys of an inventory entry to its members, in one table built on first use.
 */
#include "core/InventoryItem.h"

const engine::RecordFields<InventoryItem>& InventoryItem::Fields() {
  static const auto fields = engine::RecordFields<InventoryItem>()
                                 .Field("item", &InventoryItem::item)
                                 .Field("Amount", &InventoryItem::Amount);
  return fields;
}
