/*
 * Sorts its own copy and picks one sample, without interpolating.
 */
#include "bench/Percentile.h"

#include <algorithm>

double Percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  // Rounds down: 20 values at 0.5 give 9.5, so index 9.
  const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
  return values[index];
}
