// Display style of the mode and level selection screens.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/EnumNames.h"

enum class ShowType { list, single };

template <>
struct engine::EnumNames<ShowType> {
  static constexpr std::array<std::string_view, 2> kNames = {"list", "single"};
};
