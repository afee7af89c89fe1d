// Game modes. A mode is identified everywhere by its member's name text.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/EnumNames.h"

enum class ModeTypes { Default, Endless, Simulator };

template <>
struct engine::EnumNames<ModeTypes> {
  static constexpr std::array<std::string_view, 3> kNames = {"Default", "Endless", "Simulator"};
};
