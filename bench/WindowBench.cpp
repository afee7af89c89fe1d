// The game in its window on a display (in CI and on a developer's machine without one: Xvfb with
// Mesa's software renderer). Goals: frames of the busiest level at 1280x720 in a median under
// 5 ms and a 99th percentile under 8 ms, with the CPU time of the game update, the physics and
// the rendering reported apart, also with the player's car painted to glow, and the busiest timed
// level with gates from its first gate on, with and without the HUD's splits; the first frame
// presented under 150 ms after launch; a play-through from the splash screen to a won level under
// 150 MB of peak memory; the garage's frames, the car turning and the colour picker dragged, in a
// median under 5 ms and a 99th percentile under 8 ms. BareWindowRatioBench holds the start-up
// and the memory against a bare window. Each benchmark skips itself without a display.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/WindowRun.h"
#include "bench/BenchWindow.h"
#include "bench/Percentile.h"
#include "bench/bare/BareGlWindow.h"
#include "bench/support/ChildRun.h"
#include "core/Dunrik_PlayerManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/GameManager.h"
#include "core/LevelRecords.h"
#include "core/ModeTypes.h"
#include "core/SaveData.h"
#include "gameplay/Autopilot.h"
#include "gameplay/Dunrik_GameController.h"
#include "gameplay/LevelHud.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/MeshRenderer.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

constexpr int kMeasuredFrames = 600;
constexpr int kWarmUpFrames = 120;

// Every thread's, the software renderer's included: on a machine shared with other work it moves
// far less with the load than a frame's wall time does.
double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Times the physics steps of each frame: created before the level, it is the first component
// the engine steps and the first it updates, so the span from its first step to its update is
// the frame's physics (every component's physics hook and Bullet's steps).
class PhysicsTimer : public engine::Component {
 public:
  static const engine::ComponentType& StaticType() {
    static const engine::ComponentType type =
        engine::ComponentType::Define<PhysicsTimer>("PhysicsTimer");
    return type;
  }
  const engine::ComponentType& Type() const override { return StaticType(); }

  double lastCpuSeconds = 0.0;

 protected:
  void OnPhysicsStep() override {
    if (!stepping_) {
      stepping_ = true;
      start_ = ThreadCpuSeconds();
    }
  }
  void OnUpdate() override {
    lastCpuSeconds = stepping_ ? ThreadCpuSeconds() - start_ : 0.0;
    stepping_ = false;
  }

 private:
  bool stepping_ = false;
  double start_ = 0.0;
};

struct Level {
  std::string mode;
  int number = 1;
};

// Opens the gameplay scene on a level, as the level selection leaves it.
void OpenLevel(HeadlessGame& game, const Level& level) {
  GameManager::Instance().CurrentMode = level.mode;
  GameManager::Instance().CurrentLevel = level.number;
  game.Engine().LoadScene("GamePlay");
}

int ShownMeshes(engine::Engine& engine) {
  int meshes = 0;
  for (const engine::Scene* scene : engine.LoadedScenes()) {
    scene->ForEach([&meshes](const engine::SceneObject& object) {
      if (object.ActiveInHierarchy() && object.GetComponent<engine::MeshRenderer>() != nullptr) {
        ++meshes;
      }
    });
  }
  return meshes;
}

// The shipped level (of the timed ones with gates on the way, when asked) with the most shown
// meshes once it is set up, found without a window.
Level BusiestLevel(bool timedWithGates) {
  std::vector<Level> levels;
  {
    HeadlessGame game(MD_ASSETS_DIR);
    game.Start("GamePlay");
    const Dunrik_GameController* controller = Dunrik_GameController::Loaded();
    for (const GameModesData& mode : controller->gameModes) {
      const auto name = engine::EnumNames<ModeTypes>::kNames[static_cast<int>(mode.modeType)];
      for (int number = 1; number <= static_cast<int>(mode.levels.size()); ++number) {
        const Level_Data& data = mode.levels[static_cast<std::size_t>(number - 1)];
        if (!timedWithGates || (data.isTimeBased && data.Objectives.size() >= 2)) {
          levels.push_back({std::string(name), number});
        }
      }
    }
  }
  Level busiest;
  int most = -1;
  for (const Level& level : levels) {
    HeadlessGame game(MD_ASSETS_DIR);
    game.Start("PlayerSelection");
    OpenLevel(game, level);
    game.Frames(3);
    if (const int meshes = ShownMeshes(game.Engine()); meshes > most) {
      most = meshes;
      busiest = level;
    }
  }
  return busiest;
}

// The chosen car's saved paint: glowing, which lights the road around it, and at full gloss.
void PaintChosenCar(HeadlessGame& game) {
  engine::Engine& engine = game.Engine();
  const int car = Dunrik_PlayerManager::Instance(engine).CurrentPlayer(engine.Settings());
  PlayerCarSettings& record =
      SaveData::Instance().PlayerCarsettings->at(static_cast<std::size_t>(car));
  record.MainClolor = {0.1f, 0.1f, 0.12f, 1.0f};
  record.EmmisionClolor = {0.1f, 0.9f, 0.3f, 1.0f};
  record.Shiness = 1.0f;
  Dunrik_SaveLoad::SaveProgress();
}

// A player's record of the level, slow enough that each gate met shows a split ahead of it: a
// split a minute for more gates than any level has.
void RecordLevel(const Level& level) {
  constexpr int kGates = 12;
  LevelRecord record{level.mode, level.number, 60.0 * kGates, {}};
  for (int gate = 1; gate <= kGates; ++gate) {
    record.splitSeconds.push_back(60.0 * gate);
  }
  LevelRecords().Submit(record);
}

struct Variant {
  bool paintedCar = false;
  // The busiest timed level with gates instead of the busiest of all (a race, which keeps no
  // record), with the player's record of it, measured from its first gate.
  bool fromFirstSplit = false;
  bool splitDrawn = true;  // false: the HUD is left without its split, the rest as it is
};

// Drives on until the first gate is met and its split comes up; false when none comes in a minute.
bool DriveToFirstSplit(WindowRun& window, const Dunrik_GameController& controller) {
  for (int frame = 0; frame < 3600 && !controller.Splits().Last(); ++frame) {
    window.Frame();
  }
  return controller.Splits().Last().has_value();
}

// The busiest level's frames behind the autopilot, as the variant asks.
void MeasureBusiestLevel(benchmark::State& state, Variant variant) {
  if (!HasDisplay(state)) {
    return;
  }
  TempDataDir dataDir;
  const Level level = BusiestLevel(variant.fromFirstSplit);
  HeadlessGame game(MD_ASSETS_DIR);
  WindowRun window(game);
  // The display's pace without waiting on vsync: each frame advances about 1/60 s of game
  // time, as on a 60 Hz display, and its time is the work alone.
  if (!OpenBenchWindow(state, window)) {
    return;
  }
  game.Start("PlayerSelection");
  if (variant.paintedCar) {
    PaintChosenCar(game);
  }
  engine::SceneObject& holder = game.Engine().CreateObject("PhysicsTimer");
  auto& physics = holder.AddComponent<PhysicsTimer>();
  game.Engine().KeepAcrossScenes(holder);
  if (variant.fromFirstSplit) {
    RecordLevel(level);
  }
  OpenLevel(game, level);
  window.Frames(kWarmUpFrames);
  // The level is held behind its briefing until its OK, typed on real time, is pressed.
  for (int frame = 0; frame < 600 && !game.Click("Canvas/HUD/ObjectivePanel/Ok").empty(); ++frame) {
    window.Frame();
  }
  Autopilot::Set(true);
  if (!variant.splitDrawn) {
    game.Engine().FindByPath("Canvas/HUD/Guide")->GetComponent<LevelHud>()->split = {};
  }
  if (variant.fromFirstSplit && !DriveToFirstSplit(window, *Dunrik_GameController::Loaded())) {
    state.SkipWithError("the autopilot met no gate in a minute");
    return;
  }

  std::vector<double> frame, update, physicsCpu, scene, ui, swap, process;
  const engine::SceneObject* split = game.Engine().FindByPath("Canvas/HUD/Guide/Split");
  int splitFrames = 0;
  for (auto _ : state) {
    const double processBefore = ProcessCpuSeconds();
    window.Frame();
    splitFrames += split != nullptr && split->ActiveInHierarchy() ? 1 : 0;
    process.push_back((ProcessCpuSeconds() - processBefore) * 1e3);
    const WindowRun::FrameReport& report = window.LastFrame();
    state.SetIterationTime(report.frameSeconds);
    frame.push_back(report.frameSeconds * 1e3);
    physicsCpu.push_back(physics.lastCpuSeconds * 1e3);
    update.push_back((report.gameCpuSeconds - physics.lastCpuSeconds) * 1e3);
    scene.push_back(report.present.sceneCpuSeconds * 1e3);
    ui.push_back(report.present.uiCpuSeconds * 1e3);
    swap.push_back(report.present.swapSeconds * 1e3);
  }
  state.SetLabel(level.mode + " level " + std::to_string(level.number) + ", 1280x720");
  state.counters["median_ms"] = Percentile(frame, 0.5);
  state.counters["p99_ms"] = Percentile(frame, 0.99);
  state.counters["update_cpu_ms"] = Percentile(update, 0.5);
  state.counters["physics_cpu_ms"] = Percentile(physicsCpu, 0.5);
  state.counters["scene_cpu_ms"] = Percentile(scene, 0.5);
  state.counters["ui_cpu_ms"] = Percentile(ui, 0.5);
  state.counters["swap_ms"] = Percentile(swap, 0.5);
  state.counters["process_cpu_ms"] = Percentile(process, 0.5);
  state.counters["process_cpu_p99_ms"] = Percentile(process, 0.99);
  state.counters["split_frames"] = splitFrames;
}

void BM_BusiestLevelFrame(benchmark::State& state) {
  MeasureBusiestLevel(state, {});
}
BENCHMARK(BM_BusiestLevelFrame)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// As a player who painted the car drives it: its glow is one more light on every surface near it.
void BM_BusiestLevelFramePaintedCar(benchmark::State& state) {
  MeasureBusiestLevel(state, {.paintedCar = true});
}
BENCHMARK(BM_BusiestLevelFramePaintedCar)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The busiest timed level with gates, as a player who has won it before drives it from its first
// gate on: each gate met shows its split beside the clock for a few seconds (split_frames counts
// the frames it is on screen); beside the same drive with the HUD's split left out.
void BM_TimedLevelFrameWithSplits(benchmark::State& state) {
  MeasureBusiestLevel(state, {.fromFirstSplit = true});
}
BENCHMARK(BM_TimedLevelFrameWithSplits)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_TimedLevelFrameWithoutSplits(benchmark::State& state) {
  MeasureBusiestLevel(state, {.fromFirstSplit = true, .splitDrawn = false});
}
BENCHMARK(BM_TimedLevelFrameWithoutSplits)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The garage at 1280x720 with its paint panel open: the car turns on its platform while the
// player drags the body colour round the hue bar, one step a frame, as the window's pointer does.
void BM_GarageFrame(benchmark::State& state) {
  TempDataDir dataDir;
  HeadlessGame game(MD_ASSETS_DIR);
  // A player past the garage's tutorial, whose steps would cover the paint button.
  game.Engine().Settings().SetInt("GarageTutorial", 1);
  WindowRun window(game);
  if (!OpenBenchWindow(state, window)) {
    return;
  }
  game.Start("PlayerSelection");
  window.Frames(kWarmUpFrames);
  if (!game.Click("Canvas/PaintButton").empty()) {
    state.SkipWithError("the garage's paint panel did not open");
    return;
  }
  auto* picker = game.Engine()
                     .FindByPath("Canvas/PaintWindow/MainColorPicker")
                     ->GetComponent<engine::ColorPicker>();
  std::vector<double> frame, scene, ui;
  int step = 0;
  for (auto _ : state) {
    picker->SetHsv({static_cast<float>(step++ % 100) / 100.0f, 0.8f, 0.9f});
    window.Frame();
    const WindowRun::FrameReport& report = window.LastFrame();
    state.SetIterationTime(report.frameSeconds);
    frame.push_back(report.frameSeconds * 1e3);
    scene.push_back(report.present.sceneCpuSeconds * 1e3);
    ui.push_back(report.present.uiCpuSeconds * 1e3);
  }
  state.SetLabel("garage, car turning, colour dragged, 1280x720");
  state.counters["median_ms"] = Percentile(frame, 0.5);
  state.counters["p99_ms"] = Percentile(frame, 0.99);
  state.counters["scene_cpu_ms"] = Percentile(scene, 0.5);
  state.counters["ui_cpu_ms"] = Percentile(ui, 0.5);
}
BENCHMARK(BM_GarageFrame)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What any window costs a frame on this display, the least the game's frames can take: an
// OpenGL 3.3 core context at 1280x720 cleared and presented, as md_bare_window does once.
void BM_BareWindowFrame(benchmark::State& state) {
  if (!HasDisplay(state)) {
    return;
  }
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  BareGlWindow bare = OpenBareGlWindow(0);
  if (bare.context == nullptr) {
    state.SkipWithError("no OpenGL 3.3 core context");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  SDL_GL_SetSwapInterval(0);
  std::vector<double> frame;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ClearAndPresent(bare);
    SDL_PumpEvents();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    frame.push_back(seconds * 1e3);
  }
  CloseBareGlWindow(bare);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  state.counters["median_ms"] = Percentile(frame, 0.5);
  state.counters["p99_ms"] = Percentile(frame, 0.99);
}
BENCHMARK(BM_BareWindowFrame)
    ->Iterations(kMeasuredFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Runs the game on a script in folder and waits for it.
ChildRun RunGame(const std::filesystem::path& script, const std::filesystem::path& folder) {
  return RunChild({MD_GAME_BINARY, "--script", script.string()}, folder);
}

// The script prints the scene tree right after the first frame is presented, so the first
// output marks the first frame.
void BM_LaunchToFirstFrame(benchmark::State& state) {
  if (!HasDisplay(state)) {
    return;
  }
  TempDataDir dataDir;
  const std::filesystem::path script = dataDir.Home() / "first-frame.script";
  std::ofstream(script) << "frames 1\ndump\nquit\n";
  std::vector<double> seconds;
  for (auto _ : state) {
    const ChildRun launch = RunGame(script, dataDir.Home());
    if (launch.exitCode != 0) {
      state.SkipWithError("the game did not run");
      return;
    }
    state.SetIterationTime(launch.firstOutputSeconds);
    seconds.push_back(launch.firstOutputSeconds * 1e3);
  }
  state.counters["median_ms"] = Percentile(seconds, 0.5);
  state.counters["max_ms"] = Percentile(seconds, 1.0);
}
BENCHMARK(BM_LaunchToFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlayThroughPeakMemory(benchmark::State& state) {
  if (!HasDisplay(state)) {
    return;
  }
  TempDataDir dataDir;
  ChildRun launch;
  for (auto _ : state) {
    launch = RunGame(MD_WINDOW_SCRIPT, dataDir.Home());
    state.SetIterationTime(launch.seconds);
  }
  if (launch.exitCode != 0) {
    state.SkipWithError("the play-through failed");
    return;
  }
  state.counters["peak_MB"] = launch.peakMegabytes;
}
BENCHMARK(BM_PlayThroughPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
