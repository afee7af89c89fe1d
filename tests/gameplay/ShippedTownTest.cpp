// The shipped town and the levels' props as a car meets them: everything that stands in a car's
// way is solid where it shows, and every shipped car driven into a tree stops at its trunk or
// glances off it, never through it.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/BulletMath.h"
#include "platform/engine/Collider.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "tests/fixtures/GameHarness.h"
#include "tests/platform/vehicle/CarTestKit.h"

namespace {

using engine::SceneObject;

using cartest::kFramesPerSecond;
// A car's body reaches this high above the road; anything lower down is in its way.
constexpr float kCarRoof = 1.5f;
// Anything standing no higher than this is kerb or ground, which the wheels ride on.
constexpr float kKerbTop = 0.3f;
constexpr std::string_view kBriefingOk = "Canvas/HUD/ObjectivePanel/Ok";

struct Box {
  glm::vec3 low{0.0f};
  glm::vec3 high{0.0f};

  bool Holds(const Box& inner, float slack) const {
    return glm::all(glm::lessThanEqual(low - slack, inner.low)) &&
           glm::all(glm::greaterThanEqual(high + slack, inner.high));
  }
};

// The world bounds of an object's unit mesh.
Box MeshBounds(const SceneObject& object) {
  const glm::mat4 world = object.WorldMatrix();
  Box box{glm::vec3(1e9f), glm::vec3(-1e9f)};
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec4 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                          (corner & 4) ? 0.5f : -0.5f, 1.0f);
    const glm::vec3 at(world * local);
    box.low = glm::min(box.low, at);
    box.high = glm::max(box.high, at);
  }
  return box;
}

Box ColliderBounds(engine::Collider& collider) {
  const SceneObject& owner = collider.Owner();
  btVector3 low;
  btVector3 high;
  collider.Shape().getAabb(engine::ToBullet(owner.Position(), owner.Rotation()), low, high);
  return {engine::ToGlm(low), engine::ToGlm(high)};
}

// Cars are solid on their own; zones, arrows and coins are lights and pickups a car drives
// through.
bool IsCarOrZone(const SceneObject& object) {
  const auto* collider = object.GetComponent<engine::Collider>();
  return object.GetComponent<engine::Rigidbody>() != nullptr ||
         (collider != nullptr && collider->isTrigger);
}

void GatherSolids(const SceneObject& object, std::vector<Box>& solids) {
  if (IsCarOrZone(object)) {
    return;
  }
  if (auto* collider = const_cast<SceneObject&>(object).GetComponent<engine::Collider>()) {
    solids.push_back(ColliderBounds(*collider));
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GatherSolids(*object.Child(i), solids);
  }
}

// Opaque meshes standing between the kerb and a car's roof that no solid collider holds.
void GatherUncovered(const SceneObject& object, const std::vector<Box>& solids,
                     const std::string& path, std::vector<std::string>& uncovered) {
  if (IsCarOrZone(object)) {
    return;
  }
  const std::string here = path.empty() ? object.Name() : path + "/" + object.Name();
  if (const auto* mesh = object.GetComponent<engine::MeshRenderer>()) {
    const Box bounds = MeshBounds(object);
    const bool opaque =
        !mesh->material.HasColor("_Color") || mesh->material.GetColor("_Color").a >= 1.0f;
    const bool inTheWay = bounds.low.y < kCarRoof && bounds.high.y > kKerbTop;
    if (mesh->mesh != engine::MeshKind::Plane && opaque && inTheWay &&
        std::none_of(solids.begin(), solids.end(),
                     [&](const Box& solid) { return solid.Holds(bounds, 0.15f); })) {
      uncovered.push_back(here);
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    GatherUncovered(*object.Child(i), solids, here, uncovered);
  }
}

class ShippedTownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.OpenLevel("Default", 1);
    // The level's briefing is dismissed, as a player does before driving off.
    if (harness.IsShown(kBriefingOk)) {
      ASSERT_EQ(harness.Game().Click(kBriefingOk), "");
    }
  }

  SceneObject& At(std::string_view path) {
    SceneObject* object = harness.Engine().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }

  GameHarness harness;
};

TEST_F(ShippedTownTest, EverythingThatStandsInACarsWayIsSolidWhereItShows) {
  std::vector<SceneObject*> roots = {&At("Town"), &At("Levels")};
  // The props the levels' spawners bring in, placed where nothing else stands.
  for (const char* prop : {"Props/TrafficCone", "Props/RoadBarrier"}) {
    const engine::Template* source = harness.Engine().Assets().LoadTemplate(prop);
    ASSERT_NE(source, nullptr) << prop;
    roots.push_back(harness.Engine().Instantiate(
        *source, nullptr, engine::Engine::Placement{glm::vec3(0.0f, 0.0f, -400.0f)}));
  }
  std::vector<Box> solids;
  for (const SceneObject* root : roots) {
    GatherSolids(*root, solids);
  }
  std::vector<std::string> uncovered;
  for (const SceneObject* root : roots) {
    GatherUncovered(*root, solids, "", uncovered);
  }
  EXPECT_TRUE(uncovered.empty()) << uncovered.size() << " not solid, the first "
                                 << (uncovered.empty() ? "" : uncovered.front());
}

TEST_F(ShippedTownTest, EveryShippedCarDrivenIntoATreeStopsAtItsTrunkOrGlancesOff) {
  // A tree on the verge south of South Street, driven at from the street, foot down.
  const glm::vec3 trunk = At("Town/Parks/SouthTree4").Position();
  constexpr float kTrunkRadius = 0.25f;
  struct Approach {
    const char* how;
    bool headOn;  // otherwise the trunk overlaps the car's width by 0.2 m at a front corner
  };
  const Approach approaches[] = {{"head-on", true}, {"with a front corner", false}};
  for (const char* path : cartest::kShippedCars) {
    for (const Approach& approach : approaches) {
      SCOPED_TRACE(std::string(path) + " " + approach.how);
      const engine::Template* source = harness.Engine().Assets().LoadTemplate(path);
      ASSERT_NE(source, nullptr);
      SceneObject& car = *harness.Engine().Instantiate(
          *source, nullptr,
          engine::Engine::Placement{glm::vec3(trunk.x, 0.5f, -145.0f), cartest::Heading(180.0f)});
      const glm::vec3 size = car.GetComponent<engine::Collider>()->size;
      const float side = approach.headOn ? 0.0f : 0.5f * size.x + kTrunkRadius - 0.2f;
      car.GetComponent<engine::Rigidbody>()->Teleport(glm::vec3(trunk.x + side, 0.5f, -145.0f),
                                                      cartest::Heading(180.0f));
      // The police car's own driver would chase the player's car: the test drives.
      if (auto* driver = car.GetComponent<racing::AIDriver>()) {
        driver->SetDriving(false);
      }
      auto& controller = *car.GetComponent<vehicle::CarController>();
      controller.SetControl(true);
      harness.Game().Frames(kFramesPerSecond);
      controller.SetThrottle(1.0f);
      float fastest = 0.0f;
      float noseGap = 1e9f;       // from the car's front to the trunk, along the car
      float deepestSide = -1e9f;  // how far the trunk came inside the car's side
      for (int frame = 0; frame < 8 * kFramesPerSecond; ++frame) {
        harness.Game().Frame();
        fastest = std::max(fastest, controller.SpeedKmh());
        const glm::vec3 local = cartest::InCar(car, trunk);
        if (std::abs(local.x) < 0.5f * size.x) {
          noseGap = std::min(noseGap, local.z - 0.5f * size.z - kTrunkRadius);
        }
        if (std::abs(local.z) < 0.5f * size.z - 0.5f) {
          deepestSide = std::max(deepestSide, 0.5f * size.x + kTrunkRadius - std::abs(local.x));
        }
      }
      EXPECT_GT(fastest, 40.0f) << "km/h at the tree";
      EXPECT_LT(deepestSide, 0.1f) << "metres of trunk inside the car's side";
      if (approach.headOn) {
        EXPECT_GT(noseGap, -0.3f) << "metres of the car's nose in the trunk";
        EXPECT_LT(std::abs(controller.SpeedKmh()), 1.0f) << "stopped at the tree";
      }
      harness.Engine().Remove(car);
      harness.Game().Frame();
    }
  }
}

}  // namespace
