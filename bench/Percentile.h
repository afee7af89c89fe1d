// The figures the benchmarks report of their samples.
#pragma once

#include <vector>

// The value a share (0 to 1) of the values lie at or below: 0.5 the median, 1 the largest.
double Percentile(std::vector<double> values, double share);
