// The AI driver in real cars on Bullet, on tracks built in code: rivals racing a small oval,
// the autopilot winning that race and reaching destinations handed over one at a time, and
// the police car that waits for its control before it chases the player.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "app/GameComponents.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/racing/AIDriver.h"
#include "platform/racing/RaceManager.h"
#include "platform/racing/RaceStatistics.h"
#include "platform/vehicle/CarController.h"
#include "tests/fixtures/EngineFixture.h"

namespace {

using engine::SceneObject;
using racing::AIDriver;
using racing::RaceManager;
using racing::RaceStatistics;

constexpr int kFramesPerSecond = 60;

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

glm::quat Heading(const glm::vec3& direction) {
  return glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0, 1, 0));
}

// Flat ground with the shipped cars, and helpers to lay out a track on it.
class AIDriverTest : public ::testing::Test {
 protected:
  AIDriverTest() {
    // Every type the shipped car templates may carry.
    RegisterGameComponents(fixture.Registry());
    Block("Ground", {0, -0.5f, 0}, {600, 1, 600});
  }

  SceneObject& Block(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
    SceneObject& block = fixture.Engine().CreateObject(name);
    block.SetPosition(position);
    auto collider = std::make_unique<engine::Collider>();
    collider->size = size;  // before it is added: the shape is built when it is shown
    block.AddComponent(std::move(collider));
    return block;
  }
  const engine::Template& Car(std::string_view path) {
    const engine::Template* car = fixture.Engine().Assets().LoadTemplate(path);
    EXPECT_NE(car, nullptr) << path;
    return *car;
  }
  SceneObject& PlaceCar(std::string_view path, const glm::vec3& position, const glm::vec3& facing) {
    return *fixture.Engine().Instantiate(Car(path), nullptr,
                                         engine::Engine::Placement{position, Heading(facing)});
  }
  // Runs until done() or the game-time limit; returns the game seconds it took.
  float RunUntil(const std::function<bool()>& done, float limitSeconds) {
    int frame = 0;
    for (; frame < static_cast<int>(limitSeconds) * kFramesPerSecond && !done(); ++frame) {
      fixture.Frame();
    }
    return static_cast<float>(frame) / kFramesPerSecond;
  }

  EngineFixture fixture{MD_ASSETS_DIR};
};

// An oval of eight waypoints, 120 m by 70 m (about 300 m a lap), with a grid of two rows of
// two before the lap line at waypoint 0. The player starts on the front row beside a rival.
class AIDriverOvalTest : public AIDriverTest {
 protected:
  AIDriverOvalTest() {
    SceneObject& route = fixture.Engine().CreateObject("Route");
    for (int k = 0; k < 8; ++k) {
      const float angle = std::numbers::pi_v<float> * (-0.5f + 0.25f * static_cast<float>(k));
      fixture.Engine()
          .CreateObject("Waypoint", &route)
          .SetPosition({60.0f * std::cos(angle), 0.0f, 35.0f * std::sin(angle)});
    }
    const glm::vec3 line = route.Child(0)->Position();
    const glm::vec3 along = glm::normalize(line - route.Child(7)->Position());
    const glm::vec3 side{along.z, 0.0f, -along.x};
    SceneObject& spawns = fixture.Engine().CreateObject("Spawns");
    const int rows[] = {0, 0, 1, 1};
    const float columns[] = {-1, 1, -1, 1};
    for (int i = 0; i < 4; ++i) {
      SceneObject& spawn = fixture.Engine().CreateObject("Spawn", &spawns);
      spawn.SetPosition(line - along * (10.0f + 8.0f * static_cast<float>(rows[i])) +
                        side * (3.0f * columns[i]) + glm::vec3(0, 0.6f, 0));
      spawn.SetRotation(Heading(along));
    }
    SceneObject& kit = fixture.Engine().CreateObject("RaceKit");
    kit.SetActive(false);
    manager = &kit.AddComponent<RaceManager>();
    manager->aiCars = {{&Car("Cars/RivalCar")}};
    manager->laps = 2;
    manager->SetSpawnContainer(&spawns);
    manager->SetRoute(&route);
    manager->SetPlayerCar(&Car("Cars/PlayerCar0"));
    manager->SetRaceResultHandler([this](int position) { results.push_back(position); });
    kit.SetActive(true);
  }

  std::vector<RaceStatistics*> Rivals() {
    std::vector<RaceStatistics*> rivals;
    for (SceneObject* car : manager->Standings()) {
      if (car != manager->PlayerCar()) {
        rivals.push_back(car->GetComponent<RaceStatistics>());
      }
    }
    return rivals;
  }
  bool RivalsFinished() {
    const std::vector<RaceStatistics*> rivals = Rivals();
    return std::all_of(rivals.begin(), rivals.end(),
                       [](const RaceStatistics* rival) { return rival->Finished(); });
  }

  RaceManager* manager = nullptr;
  std::vector<int> results;
};

TEST_F(AIDriverOvalTest, ThreeRivalsDriveTheirLapsRoundThePlayersParkedCar) {
  const glm::vec3 parked = manager->PlayerCar()->Position();
  const float seconds = RunUntil([this] { return RivalsFinished(); }, 150);
  EXPECT_LT(FlatDistance(manager->PlayerCar()->Position(), parked), 1.0f)
      << "the rival behind it went round, not through";
  const std::vector<RaceStatistics*> rivals = Rivals();
  ASSERT_EQ(rivals.size(), 3u);
  for (std::size_t i = 0; i < rivals.size(); ++i) {
    EXPECT_TRUE(rivals[i]->Finished())
        << "rival " << i << " on lap " << rivals[i]->CompletedLaps() + 1;
    EXPECT_EQ(rivals[i]->FinishPosition(), static_cast<int>(i) + 1);
  }
  EXPECT_LT(seconds, 90.0f) << "two laps of 300 m";
  EXPECT_EQ(manager->PlayerPosition(), 4);
  EXPECT_TRUE(results.empty()) << "the player has not finished";
  RecordProperty("RivalsFinishedSeconds", std::to_string(seconds));
}

TEST_F(AIDriverOvalTest, TheAutopilotDrivesThePlayersCarToAWin) {
  manager->PlayerCar()->GetComponent<AIDriver>()->SetDriving(true);
  const float seconds = RunUntil([this] { return !results.empty(); }, 150);
  EXPECT_EQ(results, std::vector<int>{1});
  RecordProperty("AutopilotFinishedSeconds", std::to_string(seconds));
}

// A road 16 m wide that runs 90 m north and then turns right, walled on both sides; the
// destinations lie ahead, behind the car, and round the corner out of sight.
TEST_F(AIDriverTest, TheAutopilotReachesEachDestinationInTurnAndHandsTheCarBack) {
  Block("WestWall", {-8.5f, 1, 40}, {1, 2, 110});
  Block("EastWall", {8.5f, 1, 30}, {1, 2, 90});
  Block("NorthWall", {30, 1, 96.5f}, {78, 2, 1});
  Block("CornerWall", {39.5f, 1, 75.5f}, {61, 2, 1});
  SceneObject& car = PlaceCar("Cars/PlayerCar0", {0, 0.6f, 0}, {0, 0, 1});
  auto* controller = car.GetComponent<vehicle::CarController>();
  ASSERT_NE(controller, nullptr);
  controller->playerInput = true;
  auto& autopilot = car.AddComponent<AIDriver>();
  autopilot.SetDriving(false);
  autopilot.SetRoute({{0, 0, -10}, {0, 0, 86}, {70, 0, 86}}, false);
  fixture.Frames(30);

  struct Leg {
    const char* where;
    glm::vec3 destination;
  };
  const Leg legs[] = {
      {"ahead", {0, 0, 60}},
      {"behind the car", {0, 0, 10}},
      {"round the corner", {55, 0, 86}},
  };
  autopilot.SetDriving(true);
  EXPECT_FALSE(controller->playerInput) << "the autopilot drives, not the player";
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.where);
    autopilot.SetDestination(leg.destination);
    const float seconds = RunUntil([&] { return autopilot.HasArrived(); }, 60);
    EXPECT_TRUE(autopilot.HasArrived());
    EXPECT_LE(FlatDistance(car.Position(), leg.destination), autopilot.arriveRadius + 0.5f);
    RecordProperty(leg.where, std::to_string(seconds));
  }
  fixture.Frames(3 * kFramesPerSecond);
  EXPECT_LT(std::abs(controller->SpeedKmh()), 1.0f) << "holds at the last destination";

  autopilot.SetDriving(false);
  EXPECT_TRUE(controller->playerInput) << "handed back to the player";
}

TEST_F(AIDriverTest, ThePoliceCarWaitsForItsControlThenClosesInOnThePlayer) {
  SceneObject& player = PlaceCar("Cars/PlayerCar0", {0, 0.6f, 40}, {0, 0, 1});
  player.SetTag("Player");
  auto& runner = player.AddComponent<AIDriver>();
  runner.topSpeedKmh = 40.0f;
  runner.SetRoute({{0, 0, 40}, {0, 0, 400}}, false);
  SceneObject& police = PlaceCar("Cars/PoliceCar", {0, 0.6f, 0}, {0, 0, 1});
  auto* policeCar = police.GetComponent<vehicle::CarController>();
  ASSERT_NE(policeCar, nullptr);
  auto* chaser = police.GetComponent<AIDriver>();
  if (chaser == nullptr) {
    chaser = &police.AddComponent<AIDriver>();  // levels give the police car its driver
  }
  chaser->chaseTag = "Player";
  policeCar->SetControl(false);
  fixture.Frames(kFramesPerSecond);
  const glm::vec3 parked = police.Position();
  fixture.Frames(4 * kFramesPerSecond);
  EXPECT_LT(FlatDistance(police.Position(), parked), 0.2f) << "no chase while control is off";
  const float gapBefore = FlatDistance(police.Position(), player.Position());
  EXPECT_GT(gapBefore, 60.0f) << "the player drove off";

  policeCar->SetControl(true);
  const float seconds =
      RunUntil([&] { return FlatDistance(police.Position(), player.Position()) < 10.0f; }, 40);
  EXPECT_LT(FlatDistance(police.Position(), player.Position()), 10.0f);
  EXPECT_EQ(chaser->ChaseTarget(), &player);
  RecordProperty("PoliceCaughtUpSeconds", std::to_string(seconds));
}

}  // namespace
