// The physics world: bodies that fall and rest, steps at a fixed rate whatever the frame rate,
// bodies put back when they turn non-finite, trigger zones that report both ways, ray casts
// that choose their layers, and cylinder colliders shaped as their meshes.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine/BulletMath.h"
#include "platform/engine/Collider.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Rigidbody.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/PhysicsBox.h"

namespace {

using engine::Collider;
using engine::SceneObject;

// Records the trigger reports its object receives, and may act on them.
class ZoneProbe : public engine::Component {
 public:
  static const engine::ComponentType& StaticType() {
    // A function-local static is built once, on first use, so all probes share one type object,
    // and Type() returns the same one.
    static const engine::ComponentType type = engine::ComponentType::Define<ZoneProbe>("ZoneProbe");
    return type;
  }
  const engine::ComponentType& Type() const override { return StaticType(); }

  std::vector<std::string> reports;
  // Optional; runs after the report is recorded, so the entry is there even if the callback
  // switches the zone off.
  std::function<void(SceneObject&)> onEnter;

 protected:
  void OnTriggerEnter(SceneObject& other) override {
    // The tag comes last, so an object without one leaves a trailing space, as in "enter Zone ".
    // Exits record the name alone.
    reports.push_back("enter " + other.Name() + " " + other.Tag());
    if (onEnter) {
      onEnter(other);
    }
  }
  void OnTriggerExit(SceneObject& other) override { reports.push_back("exit " + other.Name()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // The mass defaults to 0, which the tests use for boxes that stay put; the ones they move
  // through a Rigidbody are given a mass.
  SceneObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger,
                   float mass = 0.0f, int layer = 0) {
    return MakePhysicsBox(fixture.Engine().CreateObject(name), position, size, trigger, mass,
                          layer);
  }

  EngineFixture fixture;
};

TEST_F(PhysicsTest, ABodyFallsOntoTheGroundAtAFixedStepWhateverTheFrameRate) {
  // One unit thick and centred at -0.5, so its top lies at y = 0 and a crate of size 1 rests with
  // its centre at 0.5.
  Box("Ground", {0, -0.5f, 0}, {50, 1, 50}, false);
  SceneObject& crate = Box("Crate", {0, 5, 0}, {1, 1, 1}, false, 10.0f);
  fixture.Frame(1.0 / 30.0);
  EXPECT_EQ(fixture.Engine().Physics().Steps(), 2u) << "two steps in a 1/30 s frame";
  // With the frame above this makes 90 frames of two steps, 180 steps or three simulated seconds,
  // time enough for the crate to land and settle.
  for (int i = 0; i < 89; ++i) {
    fixture.Frame(1.0 / 30.0);
  }
  EXPECT_EQ(fixture.Engine().Physics().Steps(), 180u);
  EXPECT_NEAR(crate.Position().y, 0.5f, 0.05f) << "resting on the ground";

  fixture.Engine().Time().SetTimeScale(0.0);
  fixture.Frames(30);
  EXPECT_EQ(fixture.Engine().Physics().Steps(), 180u) << "a frozen clock takes no steps";
}

TEST_F(PhysicsTest, ABodyThatTurnsNonFiniteIsPutBackToItsLastFiniteStateWithAWarning) {
  Box("Ground", {0, -0.5f, 0}, {50, 1, 50}, false);
  SceneObject& crate = Box("Crate", {0, 5, 0}, {1, 1, 1}, false, 10.0f);
  auto& body = *crate.GetComponent<engine::Rigidbody>();
  struct Case {
    const char* what;
    // A pointer to a member function lets one loop spoil the body through its velocity, its spin
    // or a force.
    void (engine::Rigidbody::*spoil)(const glm::vec3&);
    glm::vec3 value;
  };
  const Case cases[] = {
      {"velocity", &engine::Rigidbody::SetVelocity, {std::nanf(""), 0, 0}},
      {"spin", &engine::Rigidbody::SetAngularVelocity, {0, INFINITY, 0}},
      {"force", &engine::Rigidbody::AddForce, {0, -INFINITY, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    body.Teleport({0, 5, 0}, glm::quat(1, 0, 0, 0));
    // Lets the crate pick up speed, so that putting back the last finite state can be told from a
    // reset to rest.
    fixture.Frames(20);
    // A copy taken before the spoiling; a reference to the body's transform would change along
    // with it.
    const btTransform placed = body.Body()->getCenterOfMassTransform();
    const glm::vec3 speed = body.Velocity();
    engine::ScopedLogCapture log;
    // Spoiled in three frames running, yet only one warning is expected, so a fault that lasts
    // does not fill the log. Each case expects its own warning again, so one has to be possible
    // once the body has moved normally for a while.
    for (int frame = 0; frame < 3; ++frame) {
      (body.*c.spoil)(c.value);
      fixture.Frame();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "The physics body of 'Crate' turned non-finite; it is put back to its "
                        "last finite state"),
              1);
    // Exact equality is meant: the saved state itself comes back, not an approximation.
    EXPECT_TRUE(body.Body()->getCenterOfMassTransform() == placed);
    EXPECT_EQ(body.Velocity(), speed);
    EXPECT_EQ(crate.Position(), engine::ToGlm(placed.getOrigin())) << "the object with it";
    fixture.Frames(120);
    EXPECT_NEAR(crate.Position().y, 0.5f, 0.05f) << "it fell on and came to rest";
    // The long fall after the recovery must add no further line.
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST_F(PhysicsTest, TriggerZonesReportEnteringAndLeavingToBothObjects) {
  Box("Ground", {0, -0.5f, 0}, {200, 1, 200}, false);
  // Spans x from 8 to 12. The car is 1 wide, so it touches the zone while its centre is between
  // 7.5 and 12.5.
  SceneObject& zone = Box("Zone", {10, 1, 0}, {4, 4, 4}, true);
  auto& zoneProbe = zone.AddComponent<ZoneProbe>();
  SceneObject& car = Box("Car", {0, 0.5f, 0}, {1, 1, 2}, false, 100.0f);
  car.SetTag("Player");
  auto& carProbe = car.AddComponent<ZoneProbe>();
  // While the two are still apart, neither entering nor leaving may be reported.
  fixture.Frames(5);
  EXPECT_TRUE(zoneProbe.reports.empty());

  car.GetComponent<engine::Rigidbody>()->SetVelocity({10, 0, 0});
  // The speed is set again in each frame so that friction on the ground cannot stop the car short.
  // The loop ends at the second report, and the limit of 180 frames keeps a missing report from
  // hanging the test.
  for (int i = 0; i < 180 && zoneProbe.reports.size() < 2; ++i) {
    car.GetComponent<engine::Rigidbody>()->SetVelocity({10, 0, 0});
    fixture.Frame();
  }
  EXPECT_EQ(zoneProbe.reports, (std::vector<std::string>{"enter Car Player", "exit Car"}));
  EXPECT_EQ(carProbe.reports, (std::vector<std::string>{"enter Zone ", "exit Zone"}));
}

TEST_F(PhysicsTest, AZoneSwitchedOffInItsOwnReportFiresOnce) {
  Box("Ground", {0, -0.5f, 0}, {200, 1, 200}, false);
  SceneObject& zone = Box("Zone", {6, 1, 0}, {4, 4, 4}, true);
  auto& probe = zone.AddComponent<ZoneProbe>();
  // Switches the collider off from inside the report it is causing, so the physics world must cope
  // with a zone that changes during delivery.
  probe.onEnter = [&zone](SceneObject&) { zone.GetComponent<Collider>()->SetEnabled(false); };
  SceneObject& car = Box("Car", {0, 0.5f, 0}, {1, 1, 2}, false, 100.0f);
  // The second pass crosses the same place with the zone off. The single expected entry also shows
  // that switching off brings no exit report.
  for (int round = 0; round < 2; ++round) {
    car.GetComponent<engine::Rigidbody>()->Teleport({0, 0.5f, 0}, glm::quat(1, 0, 0, 0));
    for (int i = 0; i < 90; ++i) {
      car.GetComponent<engine::Rigidbody>()->SetVelocity({10, 0, 0});
      fixture.Frame();
    }
  }
  EXPECT_EQ(probe.reports, (std::vector<std::string>{"enter Car "}));
}

TEST_F(PhysicsTest, RayCastsHitTheClosestColliderOfTheAskedLayers) {
  Box("Near", {0, 0, 5}, {1, 1, 1}, false, 0.0f, 3);
  // A trigger, which a ray still hits although bodies pass through it.
  Box("Far", {0, 0, 9}, {1, 1, 1}, true, 0.0f, 8);
  const engine::PhysicsWorld& physics = fixture.Engine().Physics();
  struct Case {
    float distance;
    std::uint32_t mask;
    const char* hit;  // nullptr: nothing
    float at;
  };
  // Bit n of the mask selects layer n, so 1 << 8 looks past Near to Far and 1 << 5 matches neither
  // box. Near's front face is at 5 - 0.5 = 4.5, just out of reach for a ray of length 4.
  const Case cases[] = {
      {20, engine::kAllLayers, "Near", 4.5f},
      {20, 1u << 8, "Far", 8.5f},
      {20, 1u << 5, nullptr, 0},
      {4, engine::kAllLayers, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    // The direction is deliberately not of unit length; lengths and hit distances must still come
    // out in world units, 4.5 and not 1.5.
    const auto hit = physics.RayCast({0, 0, 0}, {0, 0, 3}, c.distance, c.mask);
    ASSERT_EQ(hit.has_value(), c.hit != nullptr);
    if (hit) {
      EXPECT_EQ(hit->object->Name(), c.hit);
      EXPECT_NEAR(hit->distance, c.at, 1e-3f);
    }
  }
}

TEST_F(PhysicsTest, ACylinderColliderIsRoundAndAsTallAsItsScaledUnitCylinder) {
  // 2 across and 4 tall: the unit cylinder mesh on this object shows the same.
  SceneObject& post = fixture.Engine().CreateObject("Post");
  post.LocalTransform().localScale = {2, 4, 2};
  auto collider = std::make_unique<Collider>();
  // Set before the collider is handed over, so the object receives it as a cylinder. After the
  // move below, this pointer is null.
  collider->shape = engine::ColliderShape::Cylinder;
  post.AddComponent(std::move(collider));
  const engine::PhysicsWorld& physics = fixture.Engine().Physics();
  struct Case {
    const char* ray;
    glm::vec3 from;
    glm::vec3 direction;
    float at;  // negative: a miss
  };
  // The distance from (-10, 0, -10) to the axis, about 14.14. Less the radius 1, the ray meets the
  // rim at about 13.14; the corner of a box would stop it at about 12.73.
  const float diagonal = std::sqrt(200.0f);
  // At x = 0.8 the round side lies at z = -sqrt(1 - 0.64) = -0.6, so the ray travels 9.4 where a
  // flat side would stop it at 9. The top is at y = 2, between the rays at 1.9 and 2.1, and a ray
  // from y = 10 reaches it after 8.
  const Case cases[] = {
      {"at its side", {0, 0, -10}, {0, 0, 1}, 9.0f},
      {"off centre, where a box would be flat", {0.8f, 0, -10}, {0, 0, 1}, 9.4f},
      {"at its rim across the corner of a box", {-10, 0, -10}, {1, 0, 1}, diagonal - 1.0f},
      {"just below its top", {0, 1.9f, -10}, {0, 0, 1}, 9.0f},
      {"just above it", {0, 2.1f, -10}, {0, 0, 1}, -1.0f},
      {"down onto its top", {0.5f, 10, 0.5f}, {0, -1, 0}, 8.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ray);
    const auto hit =
        physics.RayCast(c.from, glm::normalize(c.direction), 30.0f, engine::kAllLayers);
    // Stops here when hit and expectation disagree; a negative expected distance stands for a
    // miss.
    ASSERT_EQ(hit.has_value(), c.at >= 0.0f);
    if (hit) {
      EXPECT_NEAR(hit->distance, c.at, 0.02f);
    }
  }
}

}  // namespace
