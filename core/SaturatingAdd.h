// Addition of amounts (balances, rewards) that stops at the 32-bit limits instead of wrapping:
// a forged balance or a large authored reward never turns into its opposite.
#pragma once

#include <algorithm>
#include <limits>

constexpr int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
