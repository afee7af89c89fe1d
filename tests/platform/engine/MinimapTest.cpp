// The minimap's view: world points turned and scaled onto the map for the heading that points
// up, and back; points beyond it brought onto its edge; its street plan bound from authored
// data, with load errors that say where.
#include "platform/engine/Minimap.h"

#include <gtest/gtest.h>

#include "tests/fixtures/SceneBuildFixture.h"

namespace {

using engine::Minimap;

// Compares with a small tolerance, because turning by sine and cosine does not give exact zeros
// and ones.
void ExpectNear(const glm::vec2& actual, const glm::vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

TEST(MinimapTest, AWorldPointLiesOnTheMapAsSeenFacingTheHeading) {
  // Centred on (10, 20), 200 m across: 100 m from the centre is the map's edge.
  struct Case {
    const char* what;
    // Degrees clockwise from north, where north is +y in the world; west is therefore -90.
    float heading;
    glm::vec2 world;
    // Map units count from the centre, with y up, and 1 is half the span.
    glm::vec2 map;
  };
  const Case cases[] = {
      {"north, facing north: up", 0.0f, {10, 120}, {0, 1}},
      {"east, facing north: right", 0.0f, {110, 20}, {1, 0}},
      {"east, facing east: up", 90.0f, {110, 20}, {0, 1}},
      {"north, facing east: left", 90.0f, {10, 120}, {-1, 0}},
      {"north, facing south: down", 180.0f, {10, 70}, {0, -0.5f}},
      {"west, facing west: up", -90.0f, {-40, 20}, {0, 0.5f}},
      {"the centre itself", 37.0f, {10, 20}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Minimap map;
    map.span = 200.0f;
    map.centre = {10, 20};
    map.headingDegrees = c.heading;
    // For east facing east, the offset (100, 0) divided by half the span gives (1, 0), and the
    // turn by 90 degrees brings it to (0, 1). The next line expects ToWorld() to undo exactly
    // this.
    ExpectNear(map.ToMap(c.world), c.map);
    ExpectNear(map.ToWorld(c.map), c.world);
  }
}

TEST(MinimapTest, APointBeyondTheMapIsPinnedToItsEdgeTowardsWhereItLies) {
  struct Case {
    glm::vec2 map;
    // Half the map's height when half its width is 1, so x may reach 1 and y may reach this value.
    float aspect;
    glm::vec2 pinned;
    bool onMap;
  };
  // A point outside is scaled towards the centre as a whole, which keeps its direction: (4, -1) is
  // divided by 4 and gives (1, -0.25), whereas clamping each axis would give (1, -1). At aspect
  // 1.5 the point (0, 3) is halved, while (0, 1.2) is still inside and stays.
  const Case cases[] = {
      {{0.5f, -0.5f}, 1.0f, {0.5f, -0.5f}, true},
      {{3, 0}, 1.0f, {1, 0}, false},
      {{-2, 2}, 1.0f, {-1, 1}, false},
      {{4, -1}, 1.0f, {1, -0.25f}, false},
      {{0, 3}, 1.5f, {0, 1.5f}, false},
      {{0, 1.2f}, 1.5f, {0, 1.2f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.map.x << ", " << c.map.y << " at " << c.aspect);
    ExpectNear(Minimap::PinToEdge(c.map, c.aspect), c.pinned);
    EXPECT_EQ(Minimap::OnMap(c.map, c.aspect), c.onMap);
  }
}

class MinimapLoadTest : public SceneBuildFixture {
 protected:
  MinimapLoadTest() { fixture.Registry().Register(Minimap::StaticType()); }

  // The first load error, empty when the load succeeded.
  std::string Build(const std::string& component) {
    // Wraps the JSON of one component in a scene with a single object. This overload hides the
    // base class's Build(), so the call must be qualified or it would call itself without end.
    return SceneBuildFixture::Build(R"([{"name": "Map", "components": [)" + component + "]}]");
  }
};

TEST_F(MinimapLoadTest, TheStreetPlanIsBoundFromItsRoadsAndAreas) {
  // The second road leaves out its width on purpose, to show the default.
  ASSERT_EQ(Build(R"({"type": "Minimap", "span": 300,
      "roads": [{"from": [0, -50], "to": [0, 50], "width": 10}, {"from": [-50, 0], "to": [50, 0]}],
      "areas": [{"kind": "Water", "min": [60, -50], "max": [90, 50]}]})"),
            "");
  const auto& map = *roots[0]->GetComponent<Minimap>();
  EXPECT_EQ(map.span, 300.0f);
  // Asserted, not just expected, because the lines below index into the list.
  ASSERT_EQ(map.roads.size(), 2u);
  ExpectNear(map.roads[0].to, {0, 50});
  EXPECT_EQ(map.roads[0].width, 10.0f);
  EXPECT_EQ(map.roads[1].width, 12.0f) << "the town's road width unless told";
  ASSERT_EQ(map.areas.size(), 1u);
  EXPECT_EQ(map.areas[0].kind, engine::MinimapAreaKind::Water);
  ExpectNear(map.areas[0].max, {90, 50});
}

TEST_F(MinimapLoadTest, ARoadWithoutAnEndOrAnAreaOfNoKnownKindFailsTheLoadNamingIt) {
  // The road has a start but no end. The checks search the message for the entry and the missing
  // field and leave the rest of the wording free.
  const std::string road = Build(R"({"type": "Minimap", "roads": [{"from": [0, 0]}]})");
  EXPECT_NE(road.find("roads[0]"), std::string::npos) << road;
  EXPECT_NE(road.find("\"to\""), std::string::npos) << road;
  const std::string area =
      Build(R"({"type": "Minimap", "areas": [{"kind": "Lake", "min": [0, 0], "max": [1, 1]}]})");
  // Both the place, counted from zero, and the unknown value itself must appear.
  EXPECT_NE(area.find("areas[0].kind"), std::string::npos) << area;
  EXPECT_NE(area.find("'Lake'"), std::string::npos) << area;
}

}  // namespace
