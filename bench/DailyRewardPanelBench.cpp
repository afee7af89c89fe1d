// The main menu with its daily reward in the window (in CI and on a machine without a display:
// Xvfb with Mesa's software renderer), 1280x720, vsync off. Goals: every frame from pressing the
// DailyReward button until the panel has been up a second (its tiles drawn for the first time)
// under 16 ms; the menu's frame with the daily reward's objects loaded (the panel hidden, as a
// player finds the menu) within 10% of the menu without them. Each skips itself without a
// display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/WindowRun.h"
#include "bench/BenchWindow.h"
#include "bench/Percentile.h"
#include "platform/engine/SceneObject.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kOpenFrames = 60;
constexpr int kSettleFrames = 10;
constexpr int kRoundFrames = 30;
constexpr std::string_view kPanel = "Canvas/DailyRewards/DailyRewardPanel";

// The frame's work on this thread: the game's update and the scene's and UI's drawing.
double CpuMilliseconds(const WindowRun::FrameReport& report) {
  return (report.gameCpuSeconds + report.present.sceneCpuSeconds + report.present.uiCpuSeconds) *
         1e3;
}

// The main menu in a window, opened as the first scene, warmed up.
class MenuWindow {
 public:
  explicit MenuWindow(benchmark::State& state) : window_(game_) {
    if (!OpenBenchWindow(state, window_, StillFrames::Drawn)) {
      return;
    }
    game_.Start("MainMenu");
    window_.Frames(kWarmUpFrames);
    open_ = true;
  }

  bool IsOpen() const { return open_; }
  HeadlessGame& Game() { return game_; }
  // One frame; its wall-clock milliseconds, pacing excluded.
  double Frame() {
    window_.Frame();
    return window_.LastFrame().frameSeconds * 1e3;
  }
  const WindowRun::FrameReport& Last() const { return window_.LastFrame(); }

 private:
  TempDataDir dataDir_;
  HeadlessGame game_{MD_ASSETS_DIR};
  WindowRun window_;
  bool open_ = false;
};

void BM_OpenDailyRewardPanel(benchmark::State& state) {
  MenuWindow menu(state);
  if (!menu.IsOpen()) {
    return;
  }
  std::vector<double> frames;
  std::vector<double> cpu;
  std::vector<double> swap;
  double longest = 0.0;
  for (auto _ : state) {
    if (!menu.Game().Click("Canvas/DailyReward").empty()) {
      state.SkipWithError("the DailyReward button cannot be pressed");
      return;
    }
    double opening = 0.0;
    for (int frame = 0; frame < kOpenFrames; ++frame) {
      const double ms = menu.Frame();
      const WindowRun::FrameReport& report = menu.Last();
      frames.push_back(ms);
      cpu.push_back(CpuMilliseconds(report));
      swap.push_back(report.present.swapSeconds * 1e3);
      opening += ms;
      longest = std::max(longest, ms);
    }
    state.SetIterationTime(opening / 1e3);
    menu.Game().Engine().FindByPath(kPanel)->SetActive(false);
    menu.Frame();
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["median_ms"] = Percentile(frames, 0.5);
  state.counters["p99_ms"] = Percentile(frames, 0.99);
  // The frame apart: the game's update, scene and UI drawing on this thread, and the wait for
  // the renderer's raster at the swap.
  state.counters["cpu_median_ms"] = Percentile(cpu, 0.5);
  state.counters["cpu_max_ms"] = Percentile(cpu, 1.0);
  state.counters["swap_median_ms"] = Percentile(swap, 0.5);
}
BENCHMARK(BM_OpenDailyRewardPanel)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// Rounds of the menu as shipped and the menu with the daily reward's button and objects taken
// out, one after the other in the same window; each pair of rounds gives a ratio of their
// median frames, so a machine whose load drifts weighs on both sides of a pair alike. The
// iteration time is the shipped menu's median frame of the pair.
void BM_MainMenuFrameWithAndWithoutTheDailyReward(benchmark::State& state) {
  MenuWindow menu(state);
  if (!menu.IsOpen()) {
    return;
  }
  engine::Engine& engine = menu.Game().Engine();
  std::vector<double> with;
  std::vector<double> without;
  std::vector<double> ratios;
  std::vector<double> cpuRatios;
  for (auto _ : state) {
    double median[2] = {0.0, 0.0};
    double cpuMedian[2] = {0.0, 0.0};
    for (const bool loaded : {true, false}) {
      engine.LoadScene("MainMenu");
      if (!loaded) {
        for (const char* path : {"Canvas/DailyRewards", "Canvas/DailyReward"}) {
          engine.Remove(*engine.FindByPath(path));
        }
      }
      for (int frame = 0; frame < kSettleFrames; ++frame) {
        menu.Frame();
      }
      std::vector<double>& all = loaded ? with : without;
      std::vector<double> round;
      std::vector<double> cpu;
      for (int frame = 0; frame < kRoundFrames; ++frame) {
        round.push_back(menu.Frame());
        cpu.push_back(CpuMilliseconds(menu.Last()));
      }
      all.insert(all.end(), round.begin(), round.end());
      median[loaded ? 0 : 1] = Percentile(round, 0.5);
      cpuMedian[loaded ? 0 : 1] = Percentile(cpu, 0.5);
    }
    ratios.push_back(median[0] / median[1]);
    cpuRatios.push_back(cpuMedian[0] / cpuMedian[1]);
    state.SetIterationTime(median[0] / 1e3);
  }
  state.counters["with_median_ms"] = Percentile(with, 0.5);
  state.counters["without_median_ms"] = Percentile(without, 0.5);
  state.counters["ratio"] = Percentile(ratios, 0.5);
  state.counters["cpu_ratio"] = Percentile(cpuRatios, 0.5);
}
BENCHMARK(BM_MainMenuFrameWithAndWithoutTheDailyReward)
    ->Iterations(30)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
