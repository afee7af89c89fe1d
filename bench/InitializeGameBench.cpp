// Start-up with an existing save file: load and verify it, create the mode and inventory
// managers from their resources and evaluate the mode conditions (whose saves dominate).
// The data directory sits on the build's own disk, not a memory file system.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "app/HeadlessGame.h"
#include "core/GameManager.h"

namespace {

void BM_InitializeGameWithSaveFile(benchmark::State& state) {
  const std::filesystem::path home = std::filesystem::current_path() / "bench-data-home";
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home);
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  {
    HeadlessGame first(MD_ASSETS_DIR);
    GameManager::Instance().InitializeGame(first.Engine());
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<HeadlessGame>(MD_ASSETS_DIR);
    state.ResumeTiming();
    GameManager::Instance().InitializeGame(game->Engine());
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_InitializeGameWithSaveFile)->Unit(benchmark::kMillisecond);

}  // namespace
