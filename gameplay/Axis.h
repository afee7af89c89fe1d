// The axis an object spins about, authored by member name.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/EnumNames.h"

enum class Axis { X, Y, Z };

template <>
struct engine::EnumNames<Axis> {
  static constexpr std::array<std::string_view, 3> kNames = {"X", "Y", "Z"};
};
