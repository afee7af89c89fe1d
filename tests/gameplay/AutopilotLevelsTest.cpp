// Every shipped level of every mode, played by the autopilot in each of the player's cars from
// the moment the briefing is dismissed, is won within the level's length: a level the game's own
// driver cannot win is one many players cannot win. One test per level and car, the levels read
// from the shipped mode records, so that they play side by side and a new level is played too.
// Each test records its margin: the seconds left of the level's length and, in a race, the place
// and how far the nearest rival still had to go.
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/Dunrik_PlayerManager.h"
#include "core/GameSettings.h"
#include "gameplay/Autopilot.h"
#include "gameplay/Dunrik_GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SettingsStore.h"
#include "platform/racing/RaceManager.h"
#include "platform/racing/RaceStatistics.h"
#include "tests/fixtures/GameHarness.h"

namespace {

constexpr int kFramesPerSecond = 60;
// Frames the game clock may stand still on top of the level's length: the chase cut-scene.
constexpr int kFrozenFrames = 20 * kFramesPerSecond;

struct ShippedLevel {
  std::string mode;
  int level = 0;
  int car = 0;
};

void PrintTo(const ShippedLevel& shipped, std::ostream* out) {
  *out << shipped.mode << " level " << shipped.level << " in car " << shipped.car;
}

std::vector<ShippedLevel> ShippedLevels() {
  std::ifstream in(std::string(MD_ASSETS_DIR) + "/resources/GamePlay/GameModes.json");
  const nlohmann::json modes = nlohmann::json::parse(in, nullptr, false);
  std::vector<ShippedLevel> levels;
  if (modes.is_discarded()) {
    return levels;
  }
  for (const auto& mode : modes["gameModes"]) {
    for (std::size_t n = 1; n <= mode["levels"].size(); ++n) {
      for (int car = 0; car < GameSettings::TOTALPLAYERS; ++car) {
        levels.push_back({mode["modeType"], static_cast<int>(n), car});
      }
    }
  }
  return levels;
}

class AutopilotLevelsTest : public ::testing::TestWithParam<ShippedLevel> {
 protected:
  racing::RaceManager& Races() { return *harness.LevelController().Racemanager.Get(); }
  const racing::RaceStatistics* PlayerStatistics() {
    engine::SceneObject* car = Races().PlayerCar();
    return car != nullptr ? car->GetComponent<racing::RaceStatistics>() : nullptr;
  }
  bool RaceOver() {
    const racing::RaceStatistics* statistics = PlayerStatistics();
    return Races().IsRace() && statistics != nullptr && statistics->Finished();
  }
  // Metres the nearest rival still had to drive when the player finished; 0 when one was ahead.
  float RivalGap() {
    racing::RaceManager& races = Races();
    float gap = -1.0f;
    for (engine::SceneObject* car : races.Standings()) {
      const auto* statistics = car->GetComponent<racing::RaceStatistics>();
      if (statistics->isplayer) {
        continue;
      }
      const float left = statistics->DistanceToFinish(races.DrivenRoute(), races.laps);
      gap = gap < 0.0f ? left : std::min(gap, left);
    }
    return std::max(gap, 0.0f);
  }

  GameHarness harness;
};

TEST_P(AutopilotLevelsTest, IsWonWithinItsLength) {
  const ShippedLevel& shipped = GetParam();
  // The car as a player who bought it drives it.
  Dunrik_PlayerManager::Instance(harness.Engine()).UnlockedPlayers->push_back(shipped.car);
  harness.Engine().Settings().SetInt("CurrentPlayer", shipped.car);
  harness.OpenLevel(shipped.mode, shipped.level);
  Dunrik_GameController& controller = harness.LevelController();
  ASSERT_TRUE(controller.IsPlaying());
  ASSERT_NE(Races().PlayerCar(), nullptr);
  ASSERT_EQ(Races().PlayerCar()->Name(), "PlayerCar" + std::to_string(shipped.car));
  const Level_Data& level = controller.Levels().at(static_cast<std::size_t>(shipped.level - 1));
  const double length = level.Minutes * 60 + level.Seconds;
  ASSERT_GT(length, 0.0);
  engine::Engine& engine = harness.Engine();
  const double start = engine.Time().Now().value;
  ASSERT_TRUE(Autopilot::Set(true));
  const int limit = static_cast<int>(length) * kFramesPerSecond + kFrozenFrames;
  for (int frame = 0; frame < limit && controller.IsPlaying() && !RaceOver() &&
                      engine.Time().Now().value - start <= length;
       ++frame) {
    harness.Game().Frame();
  }
  const double secondsLeft = length - (engine.Time().Now().value - start);
  std::ostringstream margin;
  margin << std::fixed << std::setprecision(1) << secondsLeft << " s of its length left";
  RecordProperty("secondsLeft", std::to_string(secondsLeft));
  if (Races().IsRace()) {
    const racing::RaceStatistics* statistics = PlayerStatistics();
    ASSERT_NE(statistics, nullptr);
    const float gap = RivalGap();
    margin << ", finished " << statistics->FinishPosition() << " with the nearest rival " << gap
           << " m from the finish";
    RecordProperty("place", statistics->FinishPosition());
    RecordProperty("rivalMetresLeft", std::to_string(gap));
  }
  EXPECT_TRUE(controller.Run().GetState() == LevelRun::State::Won)
      << shipped.mode << " level " << shipped.level << " in car " << shipped.car
      << " is not won: " << margin.str();
}

INSTANTIATE_TEST_SUITE_P(Shipped, AutopilotLevelsTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<ShippedLevel>& info) {
                           return info.param.mode + std::to_string(info.param.level) + "Car" +
                                  std::to_string(info.param.car);
                         });

}  // namespace
