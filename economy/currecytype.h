// The currencies a store price is paid in; spelled as the store's authored data names them.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/EnumNames.h"

enum class currecytype { coins, gems };

template <>
struct engine::EnumNames<currecytype> {
  static constexpr std::array<std::string_view, 2> kNames = {"coins", "gems"};
};
