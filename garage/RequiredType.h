// What a car's unlock requirement asks for: progress in a mode, or coins or gems in hand.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/EnumNames.h"

enum class RequiredType { Level, Coins, Gems };

template <>
struct engine::EnumNames<RequiredType> {
  static constexpr std::array<std::string_view, 3> kNames = {"Level", "Coins", "Gems"};
};
