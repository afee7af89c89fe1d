// A racer's readings with the car moved in code over a square route: where the first lap
// starts, when laps count, waypoints passed wide, what is left to drive, and who is ahead of
// whom.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/engine/Engine.h"
#include "platform/racing/RaceStatistics.h"
#include "tests/fixtures/EngineFixture.h"

namespace {

using racing::RaceStatistics;

constexpr float kRadius = 5.0f;
// Waypoint 0 is the lap line.
const std::vector<glm::vec3> kRoute = {{0, 0, 0}, {60, 0, 0}, {60, 0, 60}, {0, 0, 60}};

class RaceStatisticsTest : public ::testing::Test {
 protected:
  RaceStatistics& Racer(const glm::vec3& start) {
    engine::SceneObject& car = fixture.Engine().CreateObject("Car");
    // The position comes first because BeginRace picks the first waypoint from it: a car at (0, 0,
    // 20) heads for waypoint 0, one at (12, 0, 0) for waypoint 1.
    car.SetPosition(start);
    auto& statistics = car.AddComponent<RaceStatistics>();
    statistics.BeginRace(kRoute);
    return statistics;
  }
  // Moves the car in half-metre steps, counting after each, as a car driving there would.
  static void DriveTo(RaceStatistics& racer, const glm::vec3& target) {
    engine::SceneObject& car = racer.Owner();
    while (glm::distance(car.Position(), target) > 0.25f) {
      const glm::vec3 step = target - car.Position();
      // The factor is capped at 1 so the last step lands on the target: with 0.3 m to go, 0.5 /
      // 0.3 would overshoot. A car may also stop up to 0.25 m short, hence the 0.3 m tolerance on
      // the distances to the finish.
      car.SetPosition(car.Position() + step * std::min(1.0f, 0.5f / glm::length(step)));
      racer.Advance(kRoute, kRadius);
    }
  }
  static void DriveLap(RaceStatistics& racer) {
    // The modulo turns 1, 2, 3, 4 into waypoints 1, 2, 3, 0, so the lap ends on the lap line; the
    // car should already be past waypoint 0 when it starts.
    for (std::size_t i = 1; i <= kRoute.size(); ++i) {
      DriveTo(racer, kRoute[i % kRoute.size()]);
    }
  }

  EngineFixture fixture;
};

TEST_F(RaceStatisticsTest, ALapCountsEachTimeTheCarClosesItAtWaypointZero) {
  struct Case {
    const char* start;
    glm::vec3 position;
    int firstWaypoint;
  };
  const Case cases[] = {
      {"on the grid before the lap line", {0, 0, 20}, 0},
      {"just past the lap line", {12, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    RaceStatistics& racer = Racer(c.position);
    EXPECT_EQ(racer.NextWaypoint(), c.firstWaypoint);
    EXPECT_FLOAT_EQ(racer.DistanceToNext(),
                    glm::distance(c.position, kRoute[static_cast<std::size_t>(c.firstWaypoint)]));
    // For the car on the grid this is the way over the line. The other one drives 12 m back to it
    // while heading for waypoint 1, and touching waypoint 0 out of turn must not count as a lap.
    DriveTo(racer, kRoute[0]);
    DriveTo(racer, {20, 0, 0});
    EXPECT_EQ(racer.CompletedLaps(), 0) << "leaving the grid over the line is no lap";
    EXPECT_EQ(racer.NextWaypoint(), 1);
    DriveTo(racer, kRoute[1]);
    DriveTo(racer, kRoute[2]);
    DriveTo(racer, kRoute[3]);
    EXPECT_EQ(racer.CompletedLaps(), 0);
    EXPECT_EQ(racer.NextWaypoint(), 0);
    DriveTo(racer, kRoute[0]);
    EXPECT_EQ(racer.CompletedLaps(), 1);
    DriveLap(racer);
    EXPECT_EQ(racer.CompletedLaps(), 2);
  }
}

TEST_F(RaceStatisticsTest, AWaypointPassedWideCountsButNotOneSeenFromAcrossTheTrack) {
  RaceStatistics& racer = Racer({12, 0, 0});
  // Past waypoint 1 on its incoming leg, 12 m wide of it: reached.
  racer.Owner().SetPosition({64, 0, -11});
  // The car is about 11.7 m from waypoint 1, outside the 5 m radius, so only having gone 4 m past
  // it along the leg can make it count.
  racer.Advance(kRoute, kRadius);
  EXPECT_EQ(racer.NextWaypoint(), 2);

  RaceStatistics& other = Racer({12, 0, 0});
  // Also past waypoint 1's line, but on the far side of the square.
  other.Owner().SetPosition({62, 0, 40});
  other.Advance(kRoute, kRadius);
  EXPECT_EQ(other.NextWaypoint(), 1);
  EXPECT_NEAR(other.DistanceToNext(), 40.05f, 0.01f);
}

TEST_F(RaceStatisticsTest, TheDistanceToFinishRunsAlongTheRouteOverTheLapsStillToDrive) {
  // The square's lap is 240 m; two laps are raced.
  struct Case {
    const char* where;
    glm::vec3 start;
    std::vector<glm::vec3> drive;
    float left;
  };
  // From (12, 0, 0) the lap still has 48 + 3 * 60 = 228 m to run, and the second lap adds 240 m.
  // At (0, 0, 30) the first lap is not closed yet, so its last 30 m and the whole second lap
  // remain.
  const Case cases[] = {
      {"on the grid, 20 m before the lap line", {0, 0, 20}, {}, 20.0f + 2 * 240.0f},
      {"just past the lap line", {12, 0, 0}, {}, 228.0f + 240.0f},
      {"half way round the first lap", {12, 0, 0}, {kRoute[1], {60, 0, 60}}, 120.0f + 240.0f},
      {"closing the first lap",
       {12, 0, 0},
       {kRoute[1], kRoute[2], kRoute[3], {0, 0, 30}},
       30.0f + 240.0f},
      {"on the last lap",
       {12, 0, 0},
       {kRoute[1], kRoute[2], kRoute[3], kRoute[0], {30, 0, 0}},
       210.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    RaceStatistics& racer = Racer(c.start);
    for (const glm::vec3& point : c.drive) {
      DriveTo(racer, point);
    }
    EXPECT_NEAR(racer.DistanceToFinish(kRoute, 2), c.left, 0.3f);
  }
  RaceStatistics& finished = Racer({12, 0, 0});
  finished.Finish(1);
  EXPECT_EQ(finished.DistanceToFinish(kRoute, 2), 0.0f);
}

TEST_F(RaceStatisticsTest, AheadGoesByFinishThenLapsThenWaypointsThenDistance) {
  RaceStatistics& closingLap = Racer({12, 0, 0});
  DriveTo(closingLap, kRoute[1]);
  DriveTo(closingLap, kRoute[2]);
  DriveTo(closingLap, kRoute[3]);
  DriveTo(closingLap, {0, 0, 30});  // heading for waypoint 0, which ends the lap
  RaceStatistics& midLap = Racer({12, 0, 0});
  DriveTo(midLap, kRoute[1]);
  DriveTo(midLap, {60, 0, 40});
  RaceStatistics& sameWaypointNearer = Racer({12, 0, 0});
  DriveTo(sameWaypointNearer, kRoute[1]);
  DriveTo(sameWaypointNearer, {60, 0, 50});
  RaceStatistics& lapAhead = Racer({12, 0, 0});
  DriveLap(lapAhead);
  DriveTo(lapAhead, {30, 0, 0});

  EXPECT_TRUE(RaceStatistics::Ahead(lapAhead, closingLap));
  // closingLap heads for waypoint 0 and midLap for waypoint 2, so comparing the bare indices would
  // rank them the wrong way round.
  EXPECT_TRUE(RaceStatistics::Ahead(closingLap, midLap));
  EXPECT_TRUE(RaceStatistics::Ahead(sameWaypointNearer, midLap));
  EXPECT_FALSE(RaceStatistics::Ahead(midLap, sameWaypointNearer));
  // A racer is not ahead of itself, as a strict ordering used for sorting requires.
  EXPECT_FALSE(RaceStatistics::Ahead(midLap, midLap));

  // midLap has closed no lap and lapAhead has closed one, so only the finish can put midLap in
  // front.
  midLap.Finish(2);
  EXPECT_TRUE(RaceStatistics::Ahead(midLap, lapAhead)) << "a finished racer leads the rest";
  lapAhead.Finish(1);
  EXPECT_TRUE(RaceStatistics::Ahead(lapAhead, midLap)) << "finished racers keep their order";
  EXPECT_EQ(midLap.Position(), 2);
  EXPECT_TRUE(midLap.Finished());
}

}  // namespace
