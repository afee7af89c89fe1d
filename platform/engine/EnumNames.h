// Name texts of enumerations whose members double as keys (modes, items, scenes, reward kinds).
// An enumeration opts in by specialising EnumNames with its member names in value order;
// values are contiguous from 0.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

template <typename E>
struct EnumNames;  // static constexpr std::array<std::string_view, N> kNames;

template <typename E>
constexpr int EnumCount() {
  return static_cast<int>(EnumNames<E>::kNames.size());
}

template <typename E>
constexpr bool IsEnumValue(int value) {
  return value >= 0 && value < EnumCount<E>();
}

// The member's name; for a value outside the members, its decimal digits.
template <typename E>
std::string NameOf(E value) {
  const int index = static_cast<int>(value);
  if (!IsEnumValue<E>(index)) {
    return std::to_string(index);
  }
  return std::string(EnumNames<E>::kNames[static_cast<std::size_t>(index)]);
}

// Exact, case-sensitive match of a member's name.
template <typename E>
std::optional<E> EnumFromName(std::string_view name) {
  for (std::size_t i = 0; i < EnumNames<E>::kNames.size(); ++i) {
    if (EnumNames<E>::kNames[i] == name) {
      return static_cast<E>(i);
    }
  }
  return std::nullopt;
}

}  // namespace engine
