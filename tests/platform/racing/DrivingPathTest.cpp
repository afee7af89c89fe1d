// The driver's path geometry: the way to a destination along a route, the look-ahead point
// and the speed the corners ahead allow.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/racing/DrivingPath.h"

namespace {

using racing::DrivingPath;
using Points = std::vector<glm::vec3>;

TEST(DrivingPathTest, TheWayToADestinationFollowsTheRouteOnlyWhereThatIsShorter) {
  const DrivingPath road({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}}, false);
  const DrivingPath square({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, true);
  struct Case {
    const char* way;
    const DrivingPath& route;
    glm::vec3 from;
    glm::vec3 to;
    Points expected;
  };
  const Case cases[] = {
      {"round the corner of an open road",
       road,
       {5, 0, 10},
       {90, 0, 105},
       {{5, 0, 10}, {0, 0, 10}, {0, 0, 100}, {90, 0, 100}, {90, 0, 105}}},
      {"back down the same road",
       road,
       {90, 0, 95},
       {5, 0, 10},
       {{90, 0, 95}, {90, 0, 100}, {0, 0, 100}, {0, 0, 10}, {5, 0, 10}}},
      {"joining and leaving the road where it passes",
       road,
       {1, 0, 10},
       {90, 0, 101},
       {{1, 0, 10}, {0, 0, 100}, {90, 0, 101}}},
      {"the short way round a loop, against its direction",
       square,
       {10, 0, -5},
       {5, 0, 90},
       {{10, 0, -5}, {10, 0, 0}, {0, 0, 0}, {0, 0, 90}, {5, 0, 90}}},
      {"straight across when the route is out of the way",
       square,
       {50, 0, 50},
       {60, 0, 50},
       {{50, 0, 50}, {60, 0, 50}}},
      {"straight on without a route", DrivingPath(), {0, 0, 0}, {5, 0, 5}, {{0, 0, 0}, {5, 0, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    const DrivingPath way = c.route.WayBetween(c.from, c.to);
    EXPECT_EQ(way.Points(), c.expected);
    EXPECT_FALSE(way.Loops());
  }
}

TEST(DrivingPathTest, TheLookAheadPointRunsOnRoundALoopAndStopsAtTheEndOfAnOpenPath) {
  DrivingPath loop({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, true);
  loop.Locate({5, 0, 90});  // nearest the last segment, which closes the loop
  EXPECT_EQ(loop.Ahead(30), glm::vec3(0, 0, 60));
  loop.Locate({0, 0, 5});
  EXPECT_EQ(loop.Ahead(15), glm::vec3(10, 0, 0)) << "over waypoint 0 onto the first segment";

  DrivingPath open({{0, 0, 0}, {100, 0, 0}}, false);
  open.Locate({90, 0, 3});
  EXPECT_EQ(open.Ahead(30), glm::vec3(100, 0, 0));
  EXPECT_TRUE(open.OnLastSegment());
}

TEST(DrivingPathTest, TheSpeedLimitBrakesForSharpCornersAndForTheEndOfTheWay) {
  DrivingPath::Cornering cornering;  // 7 m/s² of grip and of braking
  // Legs of 40 m meeting at (0, 0, 40): the car on the first leg, 30 m before the corner.
  const auto limitBefore = [&](const glm::vec3& after) {
    DrivingPath path({{0, 0, 0}, {0, 0, 40}, after}, false);
    path.Locate({0, 0, 10});
    cornering.endSpeed = 100.0f;
    return path.SpeedLimit(5.0f, cornering);
  };
  // A right angle is taken on an arc of 20 m at sqrt(7 * 20) m/s, braking over the 30 m.
  EXPECT_NEAR(limitBefore({40, 0, 40}), std::sqrt(7.0f * 20.0f + 2.0f * 7.0f * 30.0f), 1e-3f);
  EXPECT_LT(limitBefore({40, 0, 40}), limitBefore({20, 0, 40 + 34.64f}));

  DrivingPath open({{0, 0, 0}, {0, 0, 100}}, false);
  open.Locate({0, 0, 50});
  cornering.endSpeed = 0.0f;
  EXPECT_NEAR(open.SpeedLimit(5.0f, cornering), std::sqrt(2.0f * 7.0f * 50.0f), 1e-3f);
  cornering.horizon = 20.0f;
  EXPECT_GT(open.SpeedLimit(5.0f, cornering), 1e6f) << "the end lies beyond the horizon";
}

}  // namespace
