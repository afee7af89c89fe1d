// Item kinds of the inventory. The name text is the lookup key; the save file stores the value.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/EnumNames.h"

enum class Items { Coins, Gems, Bullet, Rifle, Armor, nitro };

template <>
struct engine::EnumNames<Items> {
  static constexpr std::array<std::string_view, 6> kNames = {"Coins", "Gems",  "Bullet",
                                                             "Rifle", "Armor", "nitro"};
};
