// The game held against a bare SDL2 window on the same display (md_bare_window: an OpenGL 3.3
// core context that clears and presents one frame, then exits), in one run. Goals: the game's
// start to its first frame and exit within 1.3 times the bare window's; the peak memory of a
// play-through into level 1 within 40 MB of the bare window's; a still screen (the consent
// screen, untouched) under 0.15 of a CPU core over all the game's threads. The runs alternate,
// so load on a shared machine falls on both alike. Each benchmark skips itself without a
// display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/ChildRun.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

constexpr int kStartRounds = 15;
// The consent screen is held this long longer in one run than in the other: the difference
// of their CPU times is the still screen's alone, start-up and exit cancelled out.
constexpr double kStillSeconds = 10.0;

bool HasDisplay(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display: start one (Xvfb :99 -screen 0 1280x720x24) and set DISPLAY");
    return false;
  }
  return true;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::filesystem::path WriteScript(const TempDataDir& dir, const std::string& name,
                                  const std::string& text) {
  const std::filesystem::path file = dir.Home() / name;
  std::ofstream(file) << text;
  return file;
}

ChildRun RunGame(const std::filesystem::path& script, const TempDataDir& dir) {
  return RunChild({MD_GAME_BINARY, "--script", script.string()}, dir.Home());
}

ChildRun RunBareWindow(const TempDataDir& dir) {
  return RunChild({MD_BARE_WINDOW}, dir.Home());
}

// Launch to exit, with the first frame presented between.
void BM_StartToExitAgainstBareWindow(benchmark::State& state) {
  if (!HasDisplay(state)) {
    return;
  }
  TempDataDir dir;
  const auto script = WriteScript(dir, "first-frame.script", "frames 1\nquit\n");
  // The first run of each writes its caches and settings; a player's launches find them.
  RunBareWindow(dir);
  RunGame(script, dir);
  std::vector<double> bare, game;
  for (auto _ : state) {
    const ChildRun bareRun = RunBareWindow(dir);
    const ChildRun gameRun = RunGame(script, dir);
    if (bareRun.exitCode != 0 || gameRun.exitCode != 0) {
      state.SkipWithError("a window did not run");
      return;
    }
    bare.push_back(bareRun.seconds * 1e3);
    game.push_back(gameRun.seconds * 1e3);
    state.SetIterationTime(gameRun.seconds);
  }
  state.counters["bare_ms"] = Median(bare);
  state.counters["game_ms"] = Median(game);
  state.counters["ratio"] = Median(game) / Median(bare);
}
BENCHMARK(BM_StartToExitAgainstBareWindow)
    ->Iterations(kStartRounds)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The play-through from the splash screen to a won level 1 against the bare window.
void BM_PeakMemoryAgainstBareWindow(benchmark::State& state) {
  if (!HasDisplay(state)) {
    return;
  }
  TempDataDir dir;
  ChildRun bare, game;
  for (auto _ : state) {
    bare = RunBareWindow(dir);
    game = RunChild({MD_GAME_BINARY, "--script", MD_WINDOW_SCRIPT}, dir.Home());
    state.SetIterationTime(game.seconds);
  }
  if (bare.exitCode != 0 || game.exitCode != 0) {
    state.SkipWithError("the bare window or the play-through failed");
    return;
  }
  state.counters["bare_MB"] = bare.peakMegabytes;
  state.counters["game_MB"] = game.peakMegabytes;
  state.counters["over_MB"] = game.peakMegabytes - bare.peakMegabytes;
}
BENCHMARK(BM_PeakMemoryAgainstBareWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// A new player's first screen, the advertising consent, left untouched.
void BM_StillScreenCores(benchmark::State& state) {
  if (!HasDisplay(state)) {
    return;
  }
  TempDataDir dir;
  const std::string onScreen = "wait-for Canvas/ConsentPanel/Accept 30\n";
  const auto brief = WriteScript(dir, "brief.script", onScreen + "wait 1\nquit\n");
  const auto held = WriteScript(
      dir, "held.script", onScreen + "wait " + std::to_string(1.0 + kStillSeconds) + "\nquit\n");
  std::vector<double> cores;
  for (auto _ : state) {
    // A fresh data folder each time: the consent is asked until it is answered, but the
    // first run's files would make the next start differ.
    std::filesystem::remove_all(dir.GameDir());
    const ChildRun shortRun = RunGame(brief, dir);
    std::filesystem::remove_all(dir.GameDir());
    const ChildRun longRun = RunGame(held, dir);
    if (shortRun.exitCode != 0 || longRun.exitCode != 0) {
      state.SkipWithError("the game did not run");
      return;
    }
    cores.push_back((longRun.cpuSeconds - shortRun.cpuSeconds) /
                    (longRun.seconds - shortRun.seconds));
    state.SetIterationTime(longRun.seconds);
  }
  state.counters["cores"] = Median(cores);
}
BENCHMARK(BM_StillScreenCores)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
