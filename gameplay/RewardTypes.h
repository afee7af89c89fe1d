// The reward kinds a level's completion panel counts and the rewarded video may double. The
// names equal those of the first two inventory item kinds, and rewards are matched by name.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/EnumNames.h"

enum class RewardTypes { Coins, Gems };

template <>
struct engine::EnumNames<RewardTypes> {
  static constexpr std::array<std::string_view, 2> kNames = {"Coins", "Gems"};
};
