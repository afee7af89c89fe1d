// The store opened over the main menu in the game's window (in CI and on a developer's machine
// without a display: Xvfb with Mesa's software renderer), at 1280x720. Goal: every frame from
// the press of Store on, the first opening of the run (its pictures read and uploaded) included,
// under 16 ms. Each opening times the press and the frames of the store's first second, then the
// store is closed; the main menu's own frames, timed the same way with no press, are the
// baseline. Each benchmark skips itself without a display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/WindowRun.h"
#include "bench/BenchWindow.h"
#include "bench/Percentile.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

constexpr int kOpenings = 20;
constexpr int kFramesPerOpening = 60;
constexpr int kWarmUpFrames = 120;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times kFramesPerOpening frames per iteration, after a press of Store when openStore.
void MainMenuFrames(benchmark::State& state, bool openStore) {
  TempDataDir dataDir;
  HeadlessGame game(MD_ASSETS_DIR);
  WindowRun window(game);
  if (!OpenBenchWindow(state, window, StillFrames::Drawn)) {
    return;
  }
  game.Start("MainMenu");
  window.Frames(kWarmUpFrames);

  std::vector<double> frames;
  std::vector<double> ui;
  std::vector<double> swap;
  double firstOpening = 0.0;
  for (auto _ : state) {
    // The press runs the store's showing; its time goes to the frame that follows.
    const auto press = std::chrono::steady_clock::now();
    if (openStore && !game.Click("Canvas/Store").empty()) {
      state.SkipWithError("the main menu has no Store button to press");
      return;
    }
    const double pressSeconds = SecondsSince(press);
    double slowest = 0.0;
    for (int frame = 0; frame < kFramesPerOpening; ++frame) {
      window.Frame();
      const WindowRun::FrameReport& report = window.LastFrame();
      const double seconds = report.frameSeconds + (frame == 0 ? pressSeconds : 0.0);
      frames.push_back(seconds * 1e3);
      ui.push_back(report.present.uiCpuSeconds * 1e3);
      swap.push_back(report.present.swapSeconds * 1e3);
      slowest = std::max(slowest, seconds);
    }
    firstOpening = firstOpening == 0.0 ? slowest * 1e3 : firstOpening;
    state.SetIterationTime(slowest);
    if (openStore) {
      game.Click("Canvas/StorePanel/Close");
    }
    window.Frames(10);
  }
  state.SetLabel(openStore ? "the store over the main menu, 1280x720" : "the main menu, 1280x720");
  state.counters["max_ms"] = Percentile(frames, 1.0);
  state.counters["p99_ms"] = Percentile(frames, 0.99);
  state.counters["median_ms"] = Percentile(frames, 0.5);
  state.counters["first_max_ms"] = firstOpening;
  state.counters["ui_cpu_ms"] = Percentile(ui, 0.5);
  state.counters["swap_ms"] = Percentile(swap, 0.5);
}

void BM_OpenStoreFrames(benchmark::State& state) {
  MainMenuFrames(state, true);
}
BENCHMARK(BM_OpenStoreFrames)
    ->Iterations(kOpenings)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_MainMenuFrames(benchmark::State& state) {
  MainMenuFrames(state, false);
}
BENCHMARK(BM_MainMenuFrames)->Iterations(kOpenings)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
