// The car's rays: exact against boxes however large and however far from their centre, boxes
// turned or offset from their object, Bullet's own test for other shapes, and never the car's
// own chassis or a trigger zone.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rigidbody.h"
#include "platform/vehicle/CarRaycaster.h"
#include "tests/fixtures/EngineFixture.h"

namespace {

using engine::Collider;
using engine::SceneObject;

class CarRaycasterTest : public ::testing::Test {
 protected:
  // Built hidden and then shown, so a moving one never registers as static first.
  SceneObject& Solid(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                     const glm::quat& rotation = glm::quat(1, 0, 0, 0), bool moving = false) {
    SceneObject& object = fixture.Engine().CreateObject(name);
    object.SetActive(false);
    object.SetPosition(position);
    object.SetRotation(rotation);
    auto& collider = object.AddComponent<Collider>();
    collider.size = size;
    // The hook runs while the object is still hidden, so the collider is complete when it is
    // shown. It is then reset, which makes a configure assignment apply to the next Solid call
    // alone.
    configure(collider);
    configure = [](Collider&) {};
    if (moving) {
      object.AddComponent<engine::Rigidbody>().mass = 1000.0f;
    }
    object.SetActive(true);
    return object;
  }

  // The object the ray from (x, top, z) straight down to (x, bottom, z) meets, and the height.
  std::pair<std::string, float> Down(vehicle::CarRaycaster& rays, float x, float z, float top,
                                     float bottom) {
    btVehicleRaycaster::btVehicleRaycasterResult hit;
    void* object = rays.castRay(btVector3(x, top, z), btVector3(x, bottom, z), hit);
    if (object == nullptr) {
      return {"", 0.0f};
    }
    // castRay returns an untyped pointer. This cast relies on it being a btCollisionObject whose
    // user pointer holds the engine's Collider.
    const auto* collider =
        static_cast<const Collider*>(static_cast<btCollisionObject*>(object)->getUserPointer());
    return {collider->Owner().Name(), hit.m_hitPointInWorld.y()};
  }

  EngineFixture fixture;
  std::function<void(Collider&)> configure = [](Collider&) {};
};

TEST_F(CarRaycasterTest, MeetsTheClosestSolidColliderExactlyAndNeverItsOwnChassisOrAZone) {
  Solid("Ground", {0, -0.5f, 0}, {4000, 1, 4000});
  // The chassis spans y = 0.5 to 1.5 and the rays start at 1.6, so a ray that did not skip it
  // would stop at 1.5 and not on the ground.
  SceneObject& chassis = Solid("Chassis", {0, 1.0f, 1900}, {2, 1, 4}, glm::quat(1, 0, 0, 0), true);
  configure = [](Collider& c) { c.isTrigger = true; };
  Solid("Zone", {10, 1, 1900}, {4, 4, 4});
  Solid("Kerb", {20, 0.1f, 1900}, {2, 0.2f, 2}, glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
  // The offset lifts the 1 m box so that it spans y = 0 to 1. A ray test that ignored the offset
  // would report 0.5.
  configure = [](Collider& c) { c.center = {0, 0.5f, 0}; };
  Solid("Offset", {30, 0, 1900}, {2, 1, 2});
  configure = [](Collider& c) {
    c.shape = engine::ColliderShape::Sphere;
    c.radius = 1.0f;
  };
  // The sphere's radius of 1 puts its top at y = 1, whereas the size passed here would give 0.5,
  // so the expected height also shows which of the two counts.
  Solid("Ball", {40, 0, 1900}, {1, 1, 1});
  fixture.Frame();

  vehicle::CarRaycaster rays(fixture.Engine().Physics().Bullet(),
                             *chassis.GetComponent<engine::Rigidbody>()->Body());
  struct Case {
    const char* what;
    float x;
    float z;
    const char* hit;  // "": nothing
    float y;
  };
  const Case cases[] = {
      {"far out on a 4 km ground box", -1950, -1980, "Ground", 0.0f},
      {"from inside the car's own chassis", 0, 1900, "Ground", 0.0f},
      {"through a trigger zone", 10, 1900, "Ground", 0.0f},
      {"onto a turned kerb", 20.6f, 1900.5f, "Kerb", 0.2f},
      {"onto a collider offset from its object", 30, 1900, "Offset", 1.0f},
      {"onto a sphere", 40, 1900, "Ball", 1.0f},
      {"past the edge of the ground", 2100, 0, "", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [object, y] = Down(rays, c.x, c.z, 1.6f, -0.5f);
    EXPECT_EQ(object, c.hit);
    if (!object.empty()) {
      // Boxes are held to 0.1 mm even nearly 2 km from the ground's centre, where neighbouring
      // float values are themselves about 0.12 mm apart. The sphere goes through Bullet's own test
      // and is allowed 1 cm.
      EXPECT_NEAR(y, c.y, object == "Ball" ? 0.01f : 1e-4f);
    }
  }
}

// The ground spans y = -1 to 0. The first ray stops 1 cm above it, the second starts within it and
// leaves through the bottom, and the third reaches 1 cm below the surface and hits. At x = 3, z =
// 3 the rays pass beside the chassis, which reaches 1 m and 2 m from its centre.
TEST_F(CarRaycasterTest, ASegmentThatEndsShortOrStartsInsideABoxMissesIt) {
  Solid("Ground", {0, -0.5f, 0}, {100, 1, 100});
  SceneObject& chassis = Solid("Chassis", {0, 5, 0}, {2, 1, 4}, glm::quat(1, 0, 0, 0), true);
  fixture.Frame();
  vehicle::CarRaycaster rays(fixture.Engine().Physics().Bullet(),
                             *chassis.GetComponent<engine::Rigidbody>()->Body());
  EXPECT_EQ(Down(rays, 3, 3, 1.0f, 0.01f).first, "") << "ends above the ground";
  EXPECT_EQ(Down(rays, 3, 3, -0.2f, -2.0f).first, "") << "starts inside the ground";
  EXPECT_EQ(Down(rays, 3, 3, 1.0f, -0.01f).first, "Ground");
}

}  // namespace
