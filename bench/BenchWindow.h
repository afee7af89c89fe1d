// The game's window opened for timing, as every benchmark in a window opens it (in CI and on a
// developer's machine without a display: Xvfb with Mesa's software renderer).
#pragma once

#include <benchmark/benchmark.h>

#include "app/WindowRun.h"

// True when there is a display to open a window on; else the benchmark is skipped, saying how
// to start one.
bool HasDisplay(benchmark::State& state);

// Opens the window without waiting on vsync, so that a frame's time is its work alone, and
// running on when it loses the focus, for a player who has been through every tutorial (a
// tutorial's step would hold the presses the benchmarks time). False, with the benchmark
// skipped, without a display or an OpenGL 3.3 window.
bool OpenBenchWindow(benchmark::State& state, WindowRun& window);
