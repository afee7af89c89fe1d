// Cost of one save with a shipped-size record (3 modes of 10 levels, 6 items, 5 cars):
// the CPU work of producing the file's text and digest, the whole SaveProgress, and the atomic
// replace of the same ready-made bytes, which is the I/O limit a save cannot beat.
// The data directory must be on a real disk: on tmpfs the fsyncs cost nothing and the I/O
// figures mean nothing, so those benchmarks refuse to run there. The temporary folder is
// made under $TMPDIR, default /var/tmp.
#include <benchmark/benchmark.h>
#include <linux/magic.h>
#include <sys/vfs.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/Dunrik_SaveLoad.h"
#include "platform/engine/Files.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

void FillShippedRecord() {
  SaveData::MakeNewCurrent();
  SaveData& record = SaveData::Instance();
  *record.UnlockedPlayers = {0, 1, 3};
  *record.modesData = {
      {"Default", 10, 7, false}, {"Endless", 10, 3, false}, {"Simulator", 10, 1, true}};
  *record.items = {{Items::Coins, 12850}, {Items::Gems, 340}, {Items::Bullet, 25},
                   {Items::Rifle, 2},     {Items::Armor, 4},  {Items::nitro, 9}};
  for (int car = 0; car < GameSettings::TOTALPLAYERS; ++car) {
    PlayerCarSettings& settings = (*record.PlayerCarsettings)[static_cast<std::size_t>(car)];
    settings.UnlockedWheels = {0, 2, 3};
    settings.UnlockedTextures = {0, 1};
    settings.Wheels = car % 3;
    settings.Shiness = 0.35f + 0.1f * static_cast<float>(car);
    settings.MainClolor = {0.8f, 0.12f, 0.05f * static_cast<float>(car), 1.0f};
    settings.EmmisionClolor = {0.01f, 0.3f, 0.9f, 1.0f};
  }
}

// One data directory for the whole run, removed at exit.
const TempDataDir& BenchDataDir() {
  static const std::unique_ptr<TempDataDir> dir = [] {
    ::setenv("TMPDIR", "/var/tmp", 0);
    return std::make_unique<TempDataDir>();
  }();
  return *dir;
}

bool OnTmpfs(const std::filesystem::path& path) {
  struct statfs info {};
  return ::statfs(path.c_str(), &info) == 0 && info.f_type == TMPFS_MAGIC;
}

bool PrepareDisk(benchmark::State& state) {
  const TempDataDir& dir = BenchDataDir();
  if (OnTmpfs(dir.Home())) {
    state.SkipWithError("the temporary folder is on tmpfs; set TMPDIR to a folder on disk");
    return false;
  }
  state.SetLabel(dir.Home().string());
  FillShippedRecord();
  Dunrik_SaveLoad::SaveProgress();
  return true;
}

void BM_FileTextAndDigest(benchmark::State& state) {
  FillShippedRecord();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Dunrik_SaveLoad::PrepareSaveText());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(Dunrik_SaveLoad::PrepareSaveText().size()));
}
BENCHMARK(BM_FileTextAndDigest)->Unit(benchmark::kMicrosecond);

void BM_SaveProgress(benchmark::State& state) {
  if (!PrepareDisk(state)) {
    return;
  }
  for (auto _ : state) {
    Dunrik_SaveLoad::SaveProgress();
  }
}
BENCHMARK(BM_SaveProgress)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WriteFileAtomic(benchmark::State& state) {
  if (!PrepareDisk(state)) {
    return;
  }
  const std::string bytes = Dunrik_SaveLoad::PrepareSaveText();
  const std::filesystem::path path = Dunrik_SaveLoad::GetSavePath();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::WriteFileAtomic(path, bytes));
  }
}
BENCHMARK(BM_WriteFileAtomic)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
