// Background load of the heaviest shipped scene (the largest scene file): the time until the
// load is done and the longest frame on the way, in CPU time of this thread. Goal: no frame
// over 16 ms.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>

#include "app/HeadlessGame.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string HeaviestScene() {
  std::string heaviest;
  std::uintmax_t largest = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(MD_ASSETS_DIR) / "scenes")) {
    if (entry.file_size() > largest) {
      largest = entry.file_size();
      heaviest = entry.path().stem().string();
    }
  }
  return heaviest;
}

void BM_BackgroundLoadOfHeaviestScene(benchmark::State& state) {
  TempDataDir dataDir;
  const std::string scene = HeaviestScene();
  double longestFrame = 0.0;
  double frames = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessGame game(MD_ASSETS_DIR);
    game.Start("PlayerSelection");
    game.Frame();
    state.ResumeTiming();
    const auto load = game.Engine().LoadSceneInBackground(scene);
    while (!load->Done() && !load->Failed()) {
      const double start = ThreadCpuMilliseconds();
      game.Frame();
      longestFrame = std::max(longestFrame, ThreadCpuMilliseconds() - start);
      ++frames;
    }
    state.PauseTiming();
    if (load->Failed()) {
      state.SkipWithError("the scene failed to load");
    }
    state.ResumeTiming();
  }
  state.SetLabel(scene);
  state.counters["longest_frame_ms"] = longestFrame;
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BackgroundLoadOfHeaviestScene)->Unit(benchmark::kMillisecond);

}  // namespace
