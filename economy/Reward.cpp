/*
 * Reads one day's reward: item and amount must be authored, while a sprite left out stays an empty
 * path.
 */
#include "economy/Reward.h"

const engine::RecordFields<Reward>& Reward::Fields() {
  static const auto fields = engine::RecordFields<Reward>()
                                 .Required("item", &Reward::item)
                                 .Field("sprite", &Reward::sprite)
                                 .Required("amount", &Reward::amount);
  return fields;
}
