/*
 * Builds the row's component type on the first call, both texts required, and returns that same
 * object on later calls.
 */
#include "economy/ItemRow.h"

#include "platform/engine/ComponentType.h"

const engine::ComponentType& ItemRow::StaticType() {
  static const engine::ComponentType type = engine::ComponentType::Define<ItemRow>("ItemRow")
                                                .RequiredField("nameText", &ItemRow::nameText)
                                                .RequiredField("amountText", &ItemRow::amountText);
  return type;
}
