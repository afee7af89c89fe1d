// The level HUD of the shipped gameplay scene as a player reads it: the pointer's direction and
// distance to the current finish point from known places, the minimap's view and markers
// (objective, police, rivals) and the way it draws, the speed, the place and lap in a race, the
// coins picked up, and the street plan the minimap draws under every level's route.
#include "gameplay/LevelHud.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "gameplay/CoinPickup.h"
#include "gameplay/Dunrik_GameController.h"
#include "gameplay/HudText.h"
#include "platform/engine/DirectionArrow.h"
#include "platform/engine/Minimap.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/racing/RaceManager.h"
#include "tests/fixtures/GameHarness.h"

namespace {

using engine::Minimap;
using engine::MinimapMarkerKind;
using engine::SceneObject;

constexpr const char* kPointer = "Canvas/HUD/Guide/Pointer";
constexpr const char* kDistance = "Canvas/HUD/Guide/Pointer/Distance";
constexpr const char* kSpeed = "Canvas/HUD/Guide/Speedometer/Speed";
constexpr const char* kCoins = "Canvas/HUD/Guide/Coins";
constexpr const char* kCoinCount = "Canvas/HUD/Guide/Coins/Count";
constexpr const char* kRaceStanding = "Canvas/HUD/Guide/RaceStanding";

// The difference of two angles in degrees, brought into [-180, 180].
float AngleBetween(float a, float b) {
  // The remainder is taken from the nearest multiple of 360, so angles on either side of the half
  // turn compare as close: -179 and 180 differ by -359, which becomes 1.
  return std::remainder(a - b, 360.0f);
}

glm::vec2 Ground(const glm::vec3& point) {
  // The height is dropped. The y of a ground point is the world's z, which grows to the north.
  return {point.x, point.z};
}

class LevelHudTest : public ::testing::Test {
 protected:
  void Open(int level) {
    harness.OpenLevel("Default", level);
    // The first level's driving lesson, seen before, hands over its objective as play starts:
    // the HUD reads the way on the next frame.
    harness.Game().Frame();
    ASSERT_NE(harness.Engine().FindByPath("Canvas/HUD/Guide"), nullptr);
  }
  racing::RaceManager& Races() {
    return *harness.Engine().FindByPath("RaceKitObject")->GetComponent<racing::RaceManager>();
  }
  SceneObject& Car() { return *Races().PlayerCar(); }
  // The player's car at rest at the ground point, facing the heading; two frames on.
  void PutCarAt(glm::vec2 at, float headingDegrees) {
    // Heading 0 faces +z, north, and 90 faces +x, east. Teleport also clears the motion of an
    // earlier step, which the speed readings rely on.
    Car().GetComponent<engine::Rigidbody>()->Teleport(
        {at.x, 0.3f, at.y}, engine::RotationFromEulerDegrees({0.0f, headingDegrees, 0.0f}));
    harness.Game().Frames(2);
  }
  float PointerAngle() {
    return harness.Engine()
        .FindByPath("Canvas/HUD/Guide/Pointer/Arrow")
        ->GetComponent<engine::DirectionArrow>()
        ->angleDegrees;
  }
  // A reference to the live component, so its values change as frames run; markers and path must
  // be read after the last frame of a step.
  const Minimap& Map() {
    return *harness.Engine().FindByPath("Canvas/HUD/Guide/Minimap")->GetComponent<Minimap>();
  }
  std::vector<Minimap::Marker> MarkersOf(MinimapMarkerKind kind) {
    std::vector<Minimap::Marker> found;
    for (const Minimap::Marker& marker : Map().markers) {
      if (marker.kind == kind) {
        found.push_back(marker);
      }
    }
    return found;
  }
  glm::vec2 PlaceOf(std::string_view path) {
    const SceneObject* object = harness.Engine().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    // A missing object is reported and the origin returned, so the test goes on with a failure on
    // record instead of a null pointer.
    return object != nullptr ? Ground(object->Position()) : glm::vec2(0.0f);
  }

  GameHarness harness;
};

TEST_F(LevelHudTest, ThePointerShowsTheWayAndTheDistanceToTheCurrentFinishPoint) {
  Open(1);
  EXPECT_TRUE(harness.IsShown(kPointer));
  // The first drive's first gate stands on Central Avenue at (0, -45).
  struct Case {
    const char* where;
    glm::vec2 at;
    float heading;
    const char* distance;
    float angle;
  };
  // Angles are relative to the car's heading, positive to the right. From (0, -140) facing east,
  // the gate due north is at 0 - 90 = -90. From (-150, 155) it lies 150 m east and 200 m south:
  // the distance is 250 m and the angle atan2(150, -200), about 143.13 degrees.
  const Case cases[] = {
      {"at the start, facing it", {0, -140}, 0.0f, "95 m", 0.0f},
      {"at the start, facing east", {0, -140}, 90.0f, "95 m", -90.0f},
      {"on Avenue A, facing north", {-150, -45}, 0.0f, "150 m", 90.0f},
      {"past it, facing north", {0, 55}, 0.0f, "100 m", 180.0f},
      {"at the north end of Avenue A", {-150, 155}, 0.0f, "250 m", 143.13f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // None of these places is the gate itself, so the first gate stays the current one through the
    // whole loop.
    PutCarAt(c.at, c.heading);
    EXPECT_EQ(harness.TextAt(kDistance), c.distance);
    EXPECT_NEAR(AngleBetween(PointerAngle(), c.angle), 0.0f, 1.0f) << PointerAngle();
  }

  PutCarAt(PlaceOf("Levels/FirstDrive/Checkpoint1"), 0.0f);  // through it: the second is next
  const glm::vec2 car = Ground(Car().Position());
  const glm::vec2 next = PlaceOf("Levels/FirstDrive/Checkpoint2");
  // The expected text goes through the same formatting as the HUD, so rounding cannot make the two
  // differ.
  EXPECT_EQ(harness.TextAt(kDistance), HudText::Distance(glm::distance(car, next)));
  EXPECT_GT(PointerAngle(), 0.0f) << "to the right, up Avenue D";
}

TEST_F(LevelHudTest, TheMinimapTurnsWithTheCarAndMarksTheObjectiveAndTheWayThere) {
  Open(1);
  PutCarAt({0, -140}, 90.0f);
  const Minimap& map = Map();
  // The heading of 90 is deliberate: on a map that kept north up, the gate would appear above the
  // middle and the checks below would fail.
  EXPECT_NEAR(glm::distance(map.centre, {0, -140}), 0.0f, 0.2f);
  EXPECT_NEAR(AngleBetween(map.headingDegrees, 90.0f), 0.0f, 1.0f);
  const auto player = MarkersOf(MinimapMarkerKind::Player);
  ASSERT_EQ(player.size(), 1u);
  EXPECT_NEAR(glm::length(map.ToMap(player[0].position)), 0.0f, 0.01f) << "in the middle";
  const auto objective = MarkersOf(MinimapMarkerKind::Objective);
  ASSERT_EQ(objective.size(), 1u);
  EXPECT_TRUE(objective[0].pinned) << "kept on the edge when far";
  const glm::vec2 gate = map.ToMap(objective[0].position);
  // 95 m north of a car facing east: left of the map's middle.
  EXPECT_NEAR(gate.x, -95.0f / (map.span / 2), 0.02f);
  EXPECT_NEAR(gate.y, 0.0f, 0.02f);
  EXPECT_TRUE(MarkersOf(MinimapMarkerKind::Rival).empty());
  EXPECT_TRUE(MarkersOf(MinimapMarkerKind::Police).empty());
  // The path must at least join the car to the gate: its first point is the map's centre and its
  // last the checkpoint.
  ASSERT_GE(map.path.size(), 2u);
  EXPECT_NEAR(glm::distance(map.path.front(), map.centre), 0.0f, 0.01f);
  EXPECT_NEAR(glm::distance(map.path.back(), PlaceOf("Levels/FirstDrive/Checkpoint1")), 0.0f,
              0.01f);
  EXPECT_FALSE(map.roads.empty()) << "the town's street plan";
}

TEST_F(LevelHudTest, ThePoliceCarWaitingForTheChaseIsOnTheMinimap) {
  Open(5);
  const auto police = MarkersOf(MinimapMarkerKind::Police);
  ASSERT_EQ(police.size(), 1u);
  const SceneObject* car = harness.Engine().FindWithTag("Police");
  ASSERT_NE(car, nullptr);
  EXPECT_NEAR(glm::distance(police[0].position, Ground(car->Position())), 0.0f, 0.01f);
  // Unlike the objective, a police car out of the map's range is not held on its edge.
  EXPECT_FALSE(police[0].pinned);
}

TEST_F(LevelHudTest, ARaceShowsThePlaceTheLapTheRivalsAndWhatIsLeftToDrive) {
  Open(3);
  ASSERT_TRUE(Races().IsRace());
  EXPECT_TRUE(harness.IsShown(kRaceStanding));
  EXPECT_EQ(harness.TextAt("Canvas/HUD/Guide/RaceStanding/Place"), "1st of 4") << "on pole";
  EXPECT_EQ(harness.TextAt("Canvas/HUD/Guide/RaceStanding/Lap"), "Lap 1/1");
  // The player has a marker kind of its own, so four racers give three rivals.
  EXPECT_EQ(MarkersOf(MinimapMarkerKind::Rival).size(), 3u);
  EXPECT_FALSE(harness.IsShown(kCoins)) << "no coins on the race";
  // Before the rivals leave the grid: the player's car behind the whole grid, 40 m before the
  // lap line at (-75, -30).
  PutCarAt({-75, -70}, 0.0f);
  EXPECT_EQ(harness.TextAt("Canvas/HUD/Guide/RaceStanding/Place"), "4th of 4");
  const std::vector<glm::vec3> route = Races().RoutePoints();
  float lap = 0.0f;
  // The index wraps round, so the last point is joined to the first and the closing stretch counts
  // towards the lap.
  for (std::size_t i = 0; i < route.size(); ++i) {
    lap += glm::distance(Ground(route[i]), Ground(route[(i + 1) % route.size()]));
  }
  // The number is read up to the space before the unit. This works only while the text is in
  // metres: from about 1 km it would read "1.0 km" and give 1.
  const float left = std::stof(harness.TextAt(kDistance));
  // The race's single lap starts at the line, so the 40 m before it come on top of the full lap.
  // The tolerance leaves room for the text's whole metres.
  EXPECT_NEAR(left, lap + 40.0f, 2.0f) << "to the line, then the lap";
  EXPECT_NEAR(AngleBetween(PointerAngle(), 0.0f), 0.0f, 2.0f) << "the line lies ahead";
  const auto objective = MarkersOf(MinimapMarkerKind::Objective);
  ASSERT_EQ(objective.size(), 1u);
  EXPECT_NEAR(glm::distance(objective[0].position, Ground(route[0])), 0.0f, 0.01f);
  // The first point is repeated at the end to close the loop, hence one more than the route has.
  EXPECT_EQ(Map().path.size(), route.size() + 1) << "the whole lap, closed";
}

TEST_F(LevelHudTest, TheCoinCounterCountsEachCoinPickedUpOnce) {
  Open(1);
  EXPECT_TRUE(harness.IsShown(kCoins));
  EXPECT_EQ(harness.TextAt(kCoinCount), "0/9");
  const glm::vec2 coin = PlaceOf("Levels/FirstDrive/Coin0");
  PutCarAt(coin, 0.0f);
  EXPECT_EQ(harness.TextAt(kCoinCount), "1/9");
  EXPECT_FALSE(harness.IsShown("Levels/FirstDrive/Coin0"));
  EXPECT_TRUE(harness.Engine()
                  .FindByPath("Levels/FirstDrive/Coin0")
                  ->GetComponent<CoinPickup>()
                  ->Collected());
  // Driving over the same place again must add nothing, as the coin is already collected; the next
  // coin then shows that the counter still moves.
  PutCarAt(coin, 0.0f);
  EXPECT_EQ(harness.TextAt(kCoinCount), "1/9");
  PutCarAt(PlaceOf("Levels/FirstDrive/Coin1"), 0.0f);
  EXPECT_EQ(harness.TextAt(kCoinCount), "2/9");

  Open(2);
  EXPECT_FALSE(harness.IsShown(kCoins)) << "a level without coins shows no counter";
}

TEST_F(LevelHudTest, TheSpeedometerReadsTheCarsSpeedEitherWay) {
  Open(1);
  PutCarAt({0, -140}, 0.0f);
  EXPECT_EQ(harness.TextAt(kSpeed), "0 km/h");
  // The car faces +z, so this is 20 m/s forwards: 20 x 3.6 = 72 km/h. The later -5 m/s is 18 km/h
  // backwards, shown without a sign.
  Car().GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 20.0f});
  // A single frame refreshes the text before the car's speed has had time to change noticeably.
  harness.Game().Frame();
  EXPECT_EQ(harness.TextAt(kSpeed), "72 km/h");
  PutCarAt({0, -140}, 0.0f);
  Car().GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, -5.0f});
  harness.Game().Frame();
  EXPECT_EQ(harness.TextAt(kSpeed), "18 km/h") << "reversing";
}

// Where a route runs, the minimap draws a road (or the paved ground of a car park or forecourt).
bool OnTheStreetPlan(const Minimap& map, glm::vec2 point) {
  for (const Minimap::Road& road : map.roads) {
    const glm::vec2 along = road.to - road.from;
    // The fraction of the way along the road nearest to the point, held between its two ends. For
    // a road from (0, 0) to (10, 0) and the point (12, 1) it is 120 / 100, cut to 1, so the
    // distance is measured from (10, 0). The ends must differ, as the squared length is the
    // divisor.
    const float t =
        std::clamp(glm::dot(point - road.from, along) / glm::dot(along, along), 0.0f, 1.0f);
    if (glm::distance(point, road.from + t * along) <= road.width / 2) {
      return true;
    }
  }
  for (const Minimap::Area& area : map.areas) {
    // Only lots count as drivable ground; other kinds of area are passed over. The edges belong to
    // the lot.
    if (area.kind == engine::MinimapAreaKind::Lot && point.x >= area.min.x &&
        point.x <= area.max.x && point.y >= area.min.y && point.y <= area.max.y) {
      return true;
    }
  }
  return false;
}

TEST_F(LevelHudTest, EveryLevelsRouteRunsOnTheMinimapsStreetPlan) {
  // One level is enough, because the routes of all levels are found under Levels whichever is
  // being played.
  Open(1);
  const Minimap& map = Map();
  const SceneObject& levels = *harness.Engine().FindByPath("Levels");
  for (std::size_t i = 0; i < levels.ChildCount(); ++i) {
    const SceneObject& level = *levels.Child(i);
    const SceneObject* route = level.FindChild("Route");
    ASSERT_NE(route, nullptr) << level.Name();
    for (std::size_t k = 0; k < route->ChildCount(); ++k) {
      const glm::vec3 point = route->Child(k)->Position();
      // Only the route's points are tested, not the stretches between them. EXPECT lets one run
      // list every point that is off the plan.
      EXPECT_TRUE(OnTheStreetPlan(map, Ground(point)))
          << level.Name() << " point " << k << " at " << point.x << ", " << point.z;
    }
  }
}

}  // namespace
