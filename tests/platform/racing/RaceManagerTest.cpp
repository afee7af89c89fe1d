// The race manager's bookkeeping with cars moved in code (templates without a car controller,
// so nothing drives them): where the cars are placed, ranking as they go, the result call once
// per race with the player's position, and routes that are no race.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/racing/AIDriver.h"
#include "platform/racing/RaceManager.h"
#include "platform/racing/RaceStatistics.h"
#include "tests/fixtures/EngineFixture.h"

namespace {

using engine::SceneObject;
using racing::RaceManager;
using racing::RaceStatistics;

// A car whose paint is read authors it, as the shipped player cars do.
engine::Template CarTemplate(const std::string& name, bool authoredPaint = false) {
  nlohmann::json car = nlohmann::json::parse(
      R"({"children": [{"name": "Body", "components": [{"type": "MeshRenderer"}]}]})");
  car["name"] = name;
  if (authoredPaint) {
    // The outer braces make the component list and the inner ones a single object with two keys.
    // Only the player's template carries RaceStatistics; the rivals' templates have none, yet the
    // tests read it from every rival, so the manager has to supply it.
    car["components"] = {{{"type", "RaceStatistics"}, {"MainMat", "./Body"}}};
  }
  return {name, nlohmann::json::array({car})};
}

// A square lap of 240 m; the grid lies on the last leg, before the lap line at waypoint 0.
const std::vector<glm::vec3> kWaypoints = {{0, 0, 0}, {60, 0, 0}, {60, 0, 60}, {0, 0, 60}};

// A race kit over the square: the spawn container, the route, the templates and the result
// handler are handed over as level set-up does; Start shows the kit.
class Race {
 public:
  explicit Race(int spawnCount, std::size_t waypointCount = kWaypoints.size()) {
    // The car templates name these two component types as text, so both are registered before a
    // car is created from them.
    fixture.Registry().Register(engine::MeshRenderer::StaticType());
    fixture.Registry().Register(RaceStatistics::StaticType());
    route = &fixture.Engine().CreateObject("Route");
    for (std::size_t i = 0; i < waypointCount; ++i) {
      fixture.Engine().CreateObject("Waypoint", route).SetPosition(kWaypoints[i]);
    }
    spawns = &fixture.Engine().CreateObject("Spawns");
    for (int i = 0; i < spawnCount; ++i) {
      SceneObject& spawn = fixture.Engine().CreateObject("Spawn", spawns);
      // Slot i lies 8 + 4i metres before waypoint 0, so four spawns stand at 8, 12, 16 and 20 m
      // and slot 0 leads the grid.
      spawn.SetPosition({0, 0, 8.0f + 4.0f * static_cast<float>(i)});
      spawn.SetRotation(engine::RotationFromEulerDegrees({0, 180, 0}));
    }
    kit = &fixture.Engine().CreateObject("RaceKit");
    // Hidden before the manager is added, so that nothing is placed until Start. The tests use the
    // gap to change aiSkill or to take the spawn container or the car away again.
    kit->SetActive(false);
    manager = &kit->AddComponent<RaceManager>();
    manager->aiCars = {{&rivalA}, {&rivalB}};
    manager->laps = 2;
    manager->SetRoute(route);
    manager->SetSpawnContainer(spawns);
    manager->SetPlayerCar(&playerCar);
    // Each call is appended rather than stored in one variable, so a second report of the same
    // race shows up as a second entry. The handler captures this, so a Race must stay where it was
    // built.
    manager->SetRaceResultHandler([this](int position) { results.push_back(position); });
  }

  void Start() {
    kit->SetActive(true);
    fixture.Frame();
  }

  EngineFixture fixture;
  engine::Template playerCar = CarTemplate("PlayerCar", true);
  engine::Template rivalA = CarTemplate("RivalA");
  engine::Template rivalB = CarTemplate("RivalB");
  SceneObject* route = nullptr;
  SceneObject* spawns = nullptr;
  SceneObject* kit = nullptr;
  RaceManager* manager = nullptr;
  std::vector<int> results;
};

// Moves a car a fixed distance per frame along the lap, from waypoint to waypoint.
struct Mover {
  SceneObject* car;
  float metresPerFrame;
  std::size_t next = 0;

  void Move() {
    float left = metresPerFrame;
    // What is left of the step carries over a corner, which keeps the pace even round the lap.
    // From 8 m before waypoint 0 at 1.1 m per frame, seven frames leave 0.3 m; the eighth puts the
    // car on the waypoint and moves it 0.8 m along the next leg.
    while (left > 0.0f) {
      const glm::vec3 target = kWaypoints[next];
      const float distance = glm::distance(car->Position(), target);
      // Strictly greater: a step that ends exactly on the waypoint takes the lower branch and
      // moves on to the next one. It also keeps the division from meeting a distance of zero.
      if (distance > left) {
        car->SetPosition(car->Position() + (target - car->Position()) * (left / distance));
        return;
      }
      car->SetPosition(target);
      left -= distance;
      next = (next + 1) % kWaypoints.size();
    }
  }
};

TEST(RaceManagerTest, ThePlayerStartsAtSpawnZeroAndARivalFromTheListInTurnAtEachOther) {
  // Four spawns leave three rivals for a list of two templates, so the list has to start again:
  // RivalA, RivalB, RivalA.
  Race race(4);
  race.Start();
  RaceManager& manager = *race.manager;
  SceneObject* player = manager.PlayerCar();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Name(), "PlayerCar");
  EXPECT_EQ(player->Parent(), nullptr) << "a root object";
  EXPECT_EQ(player->Position(), race.spawns->Child(0)->Position());
  // The dot product of two equal unit quaternions is 1. The slots are turned half round, so a car
  // left unrotated would give about 0 here.
  EXPECT_NEAR(glm::dot(player->Rotation(), race.spawns->Child(0)->Rotation()), 1.0f, 1e-5f);
  const auto* playerStatistics = player->GetComponent<RaceStatistics>();
  ASSERT_NE(playerStatistics, nullptr);
  EXPECT_TRUE(playerStatistics->isplayer);
  EXPECT_EQ(playerStatistics->MainMat.Get(),
            player->FindChild("Body")->GetComponent<engine::MeshRenderer>())
      << "the authored paint is kept";
  ASSERT_NE(player->GetComponent<racing::AIDriver>(), nullptr);
  EXPECT_FALSE(player->GetComponent<racing::AIDriver>()->IsDriving()) << "the autopilot waits";

  EXPECT_TRUE(manager.IsRace());
  EXPECT_EQ(manager.RacerCount(), 4);
  EXPECT_EQ(manager.RoutePoints(), kWaypoints);
  const std::vector<SceneObject*> standings = manager.Standings();
  ASSERT_EQ(standings.size(), 4u);
  EXPECT_EQ(standings[0], player) << "the front of the grid";
  EXPECT_EQ(manager.PlayerPosition(), 1);
  const char* rivals[] = {"RivalA", "RivalB", "RivalA"};
  for (std::size_t i = 1; i < standings.size(); ++i) {
    SCOPED_TRACE(i);
    SceneObject& rival = *standings[i];
    EXPECT_EQ(rival.Name(), rivals[i - 1]);
    EXPECT_EQ(rival.Parent(), nullptr);
    EXPECT_EQ(rival.Position(), race.spawns->Child(i)->Position());
    EXPECT_FALSE(rival.GetComponent<RaceStatistics>()->isplayer);
    EXPECT_EQ(rival.GetComponent<RaceStatistics>()->Position(), static_cast<int>(i) + 1);
    const auto* driver = rival.GetComponent<racing::AIDriver>();
    ASSERT_NE(driver, nullptr);
    EXPECT_TRUE(driver->IsDriving());
    EXPECT_FLOAT_EQ(driver->skill, manager.aiSkill);
  }
}

TEST(RaceManagerTest, TheRivalsDriveWithTheLevelsSkillAndABadOneKeepsTheKitsOwn) {
  struct Case {
    float handedOver;
    float driven;
    bool refused;
  };
  // The range is open at 0 and closed at 1, so both ends are tried. A refused value must leave the
  // 0.85 set below and is not clamped: 1.2 gives 0.85, not 1.
  const Case cases[] = {{0.7f, 0.7f, false},
                        {1.0f, 1.0f, false},
                        {0.0f, 0.85f, true},
                        {-0.5f, 0.85f, true},
                        {1.2f, 0.85f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handedOver);
    Race race(3);
    race.manager->aiSkill = 0.85f;
    engine::ScopedLogCapture log;
    race.manager->SetRivalSkill(c.handedOver);
    race.Start();
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "Race manager: a rivals' skill lies in (0, 1]; the rivals keep aiSkill"),
              c.refused ? 1 : 0);
    EXPECT_FLOAT_EQ(race.manager->RivalSkill(), c.driven);
    const std::vector<SceneObject*> standings = race.manager->Standings();
    ASSERT_EQ(standings.size(), 3u);
    for (std::size_t i = 1; i < standings.size(); ++i) {
      EXPECT_FLOAT_EQ(standings[i]->GetComponent<racing::AIDriver>()->skill, c.driven);
    }
    EXPECT_FLOAT_EQ(race.manager->PlayerCar()->GetComponent<racing::AIDriver>()->skill, 1.0f)
        << "the autopilot keeps its own";
  }
}

TEST(RaceManagerTest, ThePlayersPositionIsReportedOnceWhenTheLapsAreDone) {
  struct Case {
    float playerMetresPerFrame;
    int position;
  };
  // The rivals run at 1.0, 0.9 and 0.8 m per frame from the grid slots behind the player.
  const Case cases[] = {{1.1f, 1}, {0.95f, 2}, {0.85f, 3}, {0.7f, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    Race race(4);
    race.Start();
    const std::vector<SceneObject*> grid = race.manager->Standings();
    // Each car has its grid distance plus 480 m to cover, so the rivals finish after about 492,
    // 551 and 625 frames. The player needs about 444, 514, 574 or 697 frames at the four paces,
    // which puts it first, second, third or fourth.
    std::vector<Mover> movers = {
        {grid[0], c.playerMetresPerFrame}, {grid[1], 1.0f}, {grid[2], 0.9f}, {grid[3], 0.8f}};
    bool overtaken = false;
    // Two laps and a half of the slowest car: everybody finishes, then drives on.
    for (int frame = 0; frame < 1100; ++frame) {
      // All cars move before the frame runs, so the manager ranks them at the same moment.
      for (Mover& mover : movers) {
        mover.Move();
      }
      race.fixture.Frame();
      overtaken = overtaken || race.manager->PlayerPosition() > 1;
    }
    EXPECT_EQ(race.results, std::vector<int>{c.position});
    EXPECT_EQ(race.manager->PlayerPosition(), c.position);
    EXPECT_EQ(overtaken, c.position > 1) << "the ranking follows the cars as they go";
    // The rivals finished in the order of their pace, around the player.
    std::vector<SceneObject*> expected = {grid[1], grid[2], grid[3]};
    // For position 3 the player goes in at index 2, between the rivals at 0.9 and 0.8 m per frame.
    expected.insert(expected.begin() + (c.position - 1), grid[0]);
    EXPECT_EQ(race.manager->Standings(), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(expected[i]->GetComponent<RaceStatistics>()->FinishPosition(),
                static_cast<int>(i) + 1);
    }
  }
}

TEST(RaceManagerTest, ARouteThatIsNoRaceOnlyPlacesThePlayersCarAndNeverReports) {
  struct Case {
    const char* route;
    int spawnPoints;
    std::size_t waypoints;
    bool error;
  };
  const Case cases[] = {
      {"one spawn point", 1, 4, false},
      {"a route of one waypoint", 3, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    engine::ScopedLogCapture log;
    Race race(c.spawnPoints, c.waypoints);
    race.Start();
    ASSERT_NE(race.manager->PlayerCar(), nullptr);
    EXPECT_FALSE(race.manager->IsRace());
    EXPECT_EQ(race.manager->RacerCount(), 0);
    EXPECT_EQ(race.fixture.Engine().Find("RivalA"), nullptr);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error,
                           "Race manager: a race needs a route of at least two waypoints"),
              c.error);
    // The mover follows the full square even when the manager's route has one waypoint. 600 frames
    // at 2 m make 1200 m, far more than the 488 m of a real race, so a report would have had time
    // to come.
    Mover player{race.manager->PlayerCar(), 2.0f};
    for (int frame = 0; frame < 600; ++frame) {
      player.Move();
      race.fixture.Frame();
    }
    EXPECT_TRUE(race.results.empty());
    EXPECT_EQ(race.manager->PlayerPosition(), 0);
  }
}

TEST(RaceManagerTest, WithoutASpawnPointOrACarNothingIsPlaced) {
  struct Case {
    const char* missing;
    bool container;
    bool car;
    const char* error;
  };
  const Case cases[] = {
      {"spawn container", false, true, "Race manager: no spawn point for the player's car"},
      {"player car", true, false, "Race manager: no player car to place"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    engine::ScopedLogCapture log;
    Race race(3);
    // The constructor has already handed over both, so one is taken back before Start. The other
    // stays in place, and still no rival may appear.
    if (!c.container) {
      race.manager->SetSpawnContainer(nullptr);
    }
    if (!c.car) {
      race.manager->SetPlayerCar(nullptr);
    }
    race.Start();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    EXPECT_EQ(race.manager->PlayerCar(), nullptr);
    EXPECT_EQ(race.fixture.Engine().Find("RivalA"), nullptr);
    EXPECT_EQ(race.manager->PlayerPosition(), 0);
  }
}

}  // namespace
