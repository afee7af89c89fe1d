// One gameplay frame, headless, on the shipped level with the most racers, trigger zones and
// props, while the autopilot drives: the CPU time of the whole frame and, reported apart, of
// its physics step. Goal: under 0.3 ms of CPU median on one core.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "core/GameManager.h"
#include "gameplay/Autopilot.h"
#include "gameplay/Dunrik_GameController.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Colliders, rigid bodies and other components of a level's own objects: its weight.
int LevelWeight(const engine::SceneObject& level) {
  int weight = static_cast<int>(level.Components().size());
  for (std::size_t i = 0; i < level.ChildCount(); ++i) {
    weight += LevelWeight(*level.Child(i));
  }
  return weight;
}

// Starts the Default level with the most racers and objects and lets its set-up run.
std::string StartBusiestLevel(HeadlessGame& game) {
  game.Start("GamePlay");
  game.Frame();
  const Dunrik_GameController* controller = Dunrik_GameController::Loaded();
  int busiest = 1;
  int best = -1;
  for (std::size_t i = 0; i < controller->Levels().size(); ++i) {
    const engine::SceneObject* level = controller->Levels()[i].LevelObject.Get();
    const engine::SceneObject* spawns = controller->spawnPoints().Get();
    const int racers = spawns != nullptr && spawns->Child(i) != nullptr
                           ? static_cast<int>(spawns->Child(i)->ChildCount())
                           : 0;
    const int weight = (level != nullptr ? LevelWeight(*level) : 0) + 50 * racers;
    if (weight > best) {
      best = weight;
      busiest = static_cast<int>(i) + 1;
    }
  }
  GameManager::Instance().CurrentLevel = busiest;
  game.Engine().LoadScene("GamePlay");
  game.Frames(2);
  // The level is held behind its briefing until its OK, typed on real time, is pressed.
  for (int frame = 0; frame < 600 && !game.Click("Canvas/HUD/ObjectivePanel/Ok").empty(); ++frame) {
    game.Frame();
  }
  Autopilot::Set(true);
  game.Frames(120);  // under way, racers moving
  return "Default level " + std::to_string(busiest);
}

void BM_GameplayFrame(benchmark::State& state) {
  TempDataDir dataDir;
  HeadlessGame game(MD_ASSETS_DIR);
  const std::string label = StartBusiestLevel(game);
  std::vector<double> frames;
  std::vector<double> physics;
  for (auto _ : state) {
    const double physicsBefore = game.Engine().Physics().StepCpuSeconds();
    const double start = ThreadCpuSeconds();
    game.Frame();
    frames.push_back(ThreadCpuSeconds() - start);
    physics.push_back(game.Engine().Physics().StepCpuSeconds() - physicsBefore);
  }
  const auto median = [](std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2] * 1e3;
  };
  state.SetLabel(label);
  state.counters["frame_cpu_median_ms"] = median(frames);
  state.counters["physics_cpu_median_ms"] = median(physics);
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
