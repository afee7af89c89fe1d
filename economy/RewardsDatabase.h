// The daily reward table, in day order: an authored resource ({"rewards": [...]}) that the game
// reads and never writes. A field of this type names the resource ("Economy/RewardsDatabase"),
// read when the scene loads, so a fault in the table fails that load and says where.
#pragma once

#include <vector>

#include "economy/Reward.h"
#include "platform/engine/AuthoredValue.h"

struct RewardsDatabase {
  std::vector<Reward> rewards;

  int rewardsCount() const { return static_cast<int>(rewards.size()); }
  // Precondition: 0 <= index < rewardsCount().
  const Reward& GetReward(int index) const { return rewards[static_cast<std::size_t>(index)]; }

  static const engine::RecordFields<RewardsDatabase>& Fields();
};

template <>
struct engine::AuthoredReader<RewardsDatabase> {
  static void Read(const Json& json, RewardsDatabase& out, LoadContext& context);
};
