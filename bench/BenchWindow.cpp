/*
 * Prepares a benchmark's window in a fixed order, display check, tutorial flags, then opening, and
 * turns either failure into a skip and false, on which callers return before their timing loop.
 */
#include "bench/BenchWindow.h"

#include <cstdlib>

#include "app/HeadlessGame.h"
#include "tests/fixtures/ShippedTutorials.h"

bool HasDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display: start one (Xvfb :99 -screen 0 1280x720x24) and set DISPLAY");
    return false;
  }
  return true;
}

bool OpenBenchWindow(benchmark::State& state, WindowRun& window, StillFrames still) {
  if (!HasDisplay(state)) {
    return false;
  }
  // Marked before any scene runs: callers start theirs once this returns.
  MarkTutorialsSeen(window.Game().Engine().Settings());
  WindowRun::Options options;
  options.window.vsync = false;
  options.window.followsFocus = false;
  options.window.redrawsStill = still == StillFrames::Drawn;
  if (!window.Open(options)) {
    state.SkipWithError("no OpenGL 3.3 window");
    return false;
  }
  return true;
}
