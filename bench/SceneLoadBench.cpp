// Background load of the heaviest shipped scene (the most objects): the time until the
// load is done and the longest frame on the way, in CPU time of this thread. Goal: no frame
// over 16 ms.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The scene with the most objects, those of the parts it includes counted.
std::string HeaviestScene() {
  TempDataDir dataDir;
  HeadlessGame game(MD_ASSETS_DIR);
  std::string heaviest;
  std::size_t most = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(MD_ASSETS_DIR) / "scenes")) {
    const std::string name = entry.path().stem().string();
    const std::unique_ptr<engine::Scene> scene = game.Engine().BuildScene(name);
    std::size_t objects = 0;
    if (scene) {
      scene->ForEach([&objects](engine::SceneObject&) { ++objects; });
    }
    if (objects > most) {
      most = objects;
      heaviest = name;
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
