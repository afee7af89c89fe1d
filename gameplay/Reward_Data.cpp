/*
 * Ties the authored keys of a reward band to its members, in one table built at the first call.
 */
#include "gameplay/Reward_Data.h"

const engine::RecordFields<Reward_Data>& Reward_Data::Fields() {
  static const auto fields = engine::RecordFields<Reward_Data>()
                                 .Field("MinTime", &Reward_Data::MinTime)
                                 .Field("MaxTime", &Reward_Data::MaxTime)
                                 .Field("RewardInfo", &Reward_Data::RewardInfo);
  return fields;
}
