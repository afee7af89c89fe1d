// The reward kinds a level's completion panel counts and the rewarded video may double, and the
// inventory item kind each one is: matched by this table, not by the kinds' names.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/Items.h"
#include "platform/engine/EnumNames.h"

enum class RewardTypes { Coins, Gems };

template <>
struct engine::EnumNames<RewardTypes> {
  static constexpr std::array<std::string_view, 2> kNames = {"Coins", "Gems"};
};

// The item kind each reward kind pays, by reward kind.
inline constexpr std::array<Items, 2> kRewardItems = {Items::Coins, Items::Gems};

constexpr Items ItemOf(RewardTypes kind) {
  return kRewardItems[static_cast<std::size_t>(kind)];
}

// The reward kind of an item kind; none for the kinds the panel does not count.
constexpr std::optional<RewardTypes> RewardTypeOf(Items kind) {
  for (std::size_t i = 0; i < kRewardItems.size(); ++i) {
    if (kRewardItems[i] == kind) {
      return static_cast<RewardTypes>(i);
    }
  }
  return std::nullopt;
}
