/*
 * Binds a store entry's fields, all required, so no struct default stands in for a missing price
 * or button. Only presence is asked for here; the store itself turns away a negative price.
 */
#include "economy/VirtualItem.h"

const engine::RecordFields<VirtualItem>& VirtualItem::Fields() {
  static const auto fields = engine::RecordFields<VirtualItem>()
                                 .Required("itemName", &VirtualItem::itemName)
                                 .Required("CurrencyType", &VirtualItem::CurrencyType)
                                 .Required("CurrencyAmount", &VirtualItem::CurrencyAmount)
                                 .Required("AmountToGive", &VirtualItem::AmountToGive)
                                 .Required("Icon", &VirtualItem::Icon)
                                 .Required("ItemButton", &VirtualItem::ItemButton);
  return fields;
}
