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
// A still frame is left undrawn as in the game, or drawn anyway by the benchmarks that time
// what drawing a menu costs.
enum class StillFrames { Skipped, Drawn };
bool OpenBenchWindow(benchmark::State& state, WindowRun& window,
                     StillFrames still = StillFrames::Skipped);
