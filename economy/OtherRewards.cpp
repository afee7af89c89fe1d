/*
 * Adds an optional name to the shared reward fields; false leaves the button optional.
 */
#include "economy/OtherRewards.h"

const engine::RecordFields<OtherRewards>& OtherRewards::Fields() {
  static const auto fields =
      RewardItem::FieldsOf<OtherRewards>(false).Field("name", &OtherRewards::name);
  return fields;
}
