// The shipped car templates on the controller: each loads cleanly and rests on its wheels,
// carries its tag, layer and sirens, drives off briskly to its top speed, slows when the throttle
// is released, brakes short, turns at full lock without rolling over, lands a jump on its wheels,
// parks on a slope and never passes a thin wall.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "platform/engine/Log.h"
#include "platform/racing/RaceStatistics.h"
#include "platform/vehicle/CarLogos.h"
#include "tests/platform/vehicle/CarTestKit.h"

namespace {

using cartest::CarController;
using cartest::Heading;
using cartest::HeadingDegrees;
using cartest::kShippedCars;
using cartest::RollDegrees;
using cartest::SceneObject;
using cartest::Tilt;
using cartest::Upright;
using ShippedCarsTest = cartest::CarTest;

// Puts the shipped car templates into a simulated scene and holds what the physics does against
// bounds on time, distance, speed and angle. The driving tests share one cycle: lay the ground,
// place a car, set throttle, brake or steer on its CarController, let game time run, then read
// position and speed. After ReadyCar the car under test is reached through the fixture's car
// pointer, so measurements have to be taken before Engine().Remove. Removing it also clears the
// road for the next template, which starts from the same place. The tests on player models and on
// tags advance no time themselves and only inspect the placed objects.
TEST_F(ShippedCarsTest, EveryShippedCarLoadsCleanlyAndRestsOnItsFourWheels) {
  Ground();
  for (const char* path : kShippedCars) {
    SCOPED_TRACE(path);
    // Declared before the car is placed and renewed for each template, so messages from loading
    // are caught and charged to the right car.
    engine::ScopedLogCapture log;
    SceneObject& shipped = PlaceCar(path, {0, 0.6f, 0});
    // The car is set down 0.6 above its resting height; the grounded, upright and height checks
    // below need the settled pose.
    Seconds(2);
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty log.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    const auto* body = shipped.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GE(body->mass, 1000.0f);
    EXPECT_LE(body->mass, 1600.0f);
    // Mass below the middle of the collider resists tipping, which the full-lock and ramp tests
    // then measure in motion.
    EXPECT_LT(body->centerOfMass.y, shipped.GetComponent<engine::Collider>()->center.y)
        << "centre of mass lowered";
    // A player's car carries its paint as the garage edits it; the others their plain gloss.
    const SceneObject* paint = shipped.FindChild("Body");
    ASSERT_NE(paint, nullptr);
    const engine::Material& material = paint->GetComponent<engine::MeshRenderer>()->material;
    EXPECT_TRUE(material.HasColor("_Color"));
    EXPECT_TRUE(material.HasColor("_EmissionColor"));
    const bool player = shipped.Tag() == "Player";
    EXPECT_GT(material.GetFloat(player ? "_ReflectionGlossiness" : "_Glossiness"), 0.0f);

    const auto* controller = shipped.GetComponent<CarController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_GT(Upright(shipped), 0.999f);
    EXPECT_NEAR(shipped.Position().y, 0.0f, 0.05f) << "the car's origin rests on the road";
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    // The names array follows the controller's wheel indices, so this also pins the order: index 0
    // is WheelFL and index 3 is WheelRR.
    for (int wheel = 0; wheel < CarController::kWheelCount; ++wheel) {
      const SceneObject* model = controller->WheelModel(wheel);
      ASSERT_NE(model, nullptr) << names[wheel];
      EXPECT_EQ(model->Name(), names[wheel]);
      const auto* renderer = model->GetComponent<engine::MeshRenderer>();
      // A wheel may bring its own mesh or use the engine's Wheel kind; a null model with another
      // kind fails.
      EXPECT_TRUE(renderer->model != nullptr || renderer->mesh == engine::MeshKind::Wheel);
      // The model's position is the wheel's centre, so a wheel touching the road stands one radius
      // above it.
      EXPECT_NEAR(model->Position().y, controller->wheelRadius, 0.03f) << "on the road";
    }
    Engine().Remove(shipped);
    fixture.Frame();
  }
}

// Distinctness is tested by collecting mesh pointers and texture names in sets, where a repeat
// adds nothing. The cars are not removed inside the loop, so they stand 10 apart: index 4 is at x
// = 40.
TEST_F(ShippedCarsTest, EveryPlayerCarHasItsOwnModelWheelSetsAndLogos) {
  std::set<const engine::Mesh*> bodies;
  for (int index = 0; index < 5; ++index) {
    const std::string path = "Cars/PlayerCar" + std::to_string(index);
    SCOPED_TRACE(path);
    const SceneObject& shipped = PlaceCar(path, {10.0f * index, 0.6f, 0});
    const auto* body = shipped.FindChild("Body")->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(body->model, nullptr) << "a model, not a box";
    // insert reports false for a pointer already present, so the second car to share a body mesh
    // is the one that fails.
    EXPECT_TRUE(bodies.insert(body->model).second) << "a body of its own";
    // Compares addresses, not colours: an equal material on another renderer would leave the
    // visible body unchanged when the garage edits the paint.
    EXPECT_EQ(shipped.GetComponent<racing::RaceStatistics>()->MainMat.Get(), body)
        << "the paint the garage edits is the body's";
    ASSERT_NE(shipped.FindChild("Glass"), nullptr);

    const auto& controller = *shipped.GetComponent<CarController>();
    const SceneObject& sets = *shipped.FindChild("Wheel Models");
    ASSERT_GE(sets.ChildCount(), 4u);
    std::set<const engine::Mesh*> designs;
    for (std::size_t set = 0; set < sets.ChildCount(); ++set) {
      const SceneObject& wheels = *sets.Child(set);
      SCOPED_TRACE(wheels.Name());
      EXPECT_EQ(wheels.ActiveSelf(), set == 0) << "the first set is fitted, the rest hidden";
      ASSERT_EQ(wheels.ChildCount(), 4u);
      const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
      for (std::size_t wheel = 0; wheel < 4; ++wheel) {
        const SceneObject& model = *wheels.Child(wheel);
        EXPECT_EQ(model.Name(), names[wheel]);
        EXPECT_EQ(model.LocalTransform().localPosition,
                  sets.Child(0)->Child(wheel)->LocalTransform().localPosition)
            << "every set sits where the physics wheels are";
        const glm::vec3 size = model.LocalTransform().localScale;
        // The model's height is its diameter. With a radius of 0.35, for example, the diameter is
        // 0.70 and heights from about 0.66 to 0.74 pass.
        EXPECT_NEAR(size.y / (2 * controller.wheelRadius), 1.0f, 0.06f)
            << "a little bigger at most";
        EXPECT_FLOAT_EQ(size.x, controller.wheelWidth);
      }
      // One wheel stands for its set, so the final count equals the number of sets only if their
      // first wheels all differ.
      designs.insert(wheels.Child(0)->GetComponent<engine::MeshRenderer>()->model);
    }
    EXPECT_EQ(designs.size(), sets.ChildCount()) << "no two sets alike";

    const auto& logos = *shipped.GetComponent<vehicle::CarLogos>();
    // Fatal, because with no logo materials an empty texture list would match in size and front()
    // below would have nothing to return.
    ASSERT_FALSE(logos.LogoMats.empty());
    ASSERT_GE(logos.LogoCount(), 4);
    std::set<std::string> pictures;
    for (const vehicle::Logo& option : logos.Logos) {
      EXPECT_EQ(option.Logos.size(), logos.LogoMats.size()) << "a texture per logo material";
      pictures.insert(option.Logos.front());
    }
    EXPECT_EQ(pictures.size(), logos.Logos.size()) << "no two logos alike";
    // Material k is paired with texture k of a logo, so the order of both lists matters as well as
    // their length.
    for (std::size_t k = 0; k < logos.LogoMats.size(); ++k) {
      EXPECT_EQ(logos.LogoMats[k]->material.MainTexture(), logos.Logos.front().Logos[k])
          << "the decals show the first logo until one is chosen";
    }
  }
}

TEST_F(ShippedCarsTest, PlayerRivalAndPoliceCarsCarryTheirTagsLayersAndSirens) {
  struct Case {
    const char* path;
    const char* tag;
    int layer;
    bool control;
  };
  const Case cases[] = {
      {"Cars/PlayerCar0", "Player", 0, true}, {"Cars/PlayerCar1", "Player", 0, true},
      {"Cars/PlayerCar2", "Player", 0, true}, {"Cars/PlayerCar3", "Player", 0, true},
      {"Cars/PlayerCar4", "Player", 0, true}, {"Cars/RivalCar", "Rival", 8, true},
      {"Cars/PoliceCar", "Police", 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const SceneObject& shipped = PlaceCar(c.path, {0, 0.6f, 0});
    EXPECT_EQ(shipped.Tag(), c.tag);
    EXPECT_EQ(shipped.layer, c.layer);
    EXPECT_EQ(shipped.GetComponent<CarController>()->HasControl(), c.control);
    // The tag is made a std::string because comparing two const char pointers would compare
    // addresses. The siren checks then work both ways: a police car without one fails, and so does
    // any other car with one.
    const bool police = std::string(c.tag) == "Police";
    EXPECT_EQ(shipped.FindChild("SirenRed") != nullptr, police);
    EXPECT_EQ(shipped.FindChild("SirenBlue") != nullptr, police);
  }
}

// The start far down the z axis leaves room for the run: at 115 km/h, about 32 m/s, the last 35
// seconds alone cover some 1.1 km.
TEST_F(ShippedCarsTest, EveryShippedCarDrivesOffBrisklyAndStraightToItsTopSpeed) {
  Ground();
  for (const char* path : kShippedCars) {
    SCOPED_TRACE(path);
    CarController& controller = ReadyCar(path, {0, 0.6f, -1950});
    controller.SetThrottle(1.0f);
    const float toHundred = RunUntil([&] { return controller.SpeedKmh() >= 100.0f; }, 20);
    EXPECT_GE(toHundred, 4.5f) << "0 to 100 km/h, game seconds";
    EXPECT_LE(toHundred, 8.5f);
    Seconds(35);
    EXPECT_GE(controller.SpeedKmh(), 115.0f);
    // The upper bound comes from the template's own maxSpeedKmh, with 1 km/h of tolerance, while
    // the lower bound is common to all cars.
    EXPECT_LE(controller.SpeedKmh(), controller.maxSpeedKmh + 1.0f);
    EXPECT_LT(std::abs(car->Position().x), 0.2f) << "runs straight";
    // Stores the measured time in the test report, so a drift that stays within the bounds can
    // still be seen.
    RecordProperty(std::string(path) + " 0-100 s", std::to_string(toHundred));
    Engine().Remove(*car);
  }
}

// From 100 km/h, or 27.8 m/s, stopping in 50 m takes a mean deceleration of about 7.7 m/s², and
// stopping in 25 m about 15.4 m/s². The bounds keep the brakes between those two.
TEST_F(ShippedCarsTest, BrakingFrom100StopsShortAndStraight) {
  Ground();
  for (const char* path : kShippedCars) {
    SCOPED_TRACE(path);
    CarController& controller = ReadyCar(path);
    SpeedUpTo(controller, 100);
    const glm::vec3 start = car->Position();
    controller.SetBrake(1.0f);
    RunUntil([&] { return controller.SpeedKmh() < 0.1f; }, 10);
    // The wait above also ends on a negative speed. A further second with the brake held, followed
    // by a check on the absolute speed, catches a car that rolls backwards after stopping.
    Seconds(1);
    const float distance = glm::length(car->Position() - start);
    EXPECT_LT(distance, 50.0f);
    EXPECT_GT(distance, 25.0f) << "no brake stops a car in an instant";
    EXPECT_LT(std::abs(controller.SpeedKmh()), 0.1f);
    EXPECT_LT(std::abs(car->Position().x - start.x), 0.2f);
    RecordProperty(std::string(path) + " 100-0 m", std::to_string(distance));
    Engine().Remove(*car);
  }
}

TEST_F(ShippedCarsTest, ReleasingTheThrottleSlowsTheCarAsEngineBrakingDoes) {
  Ground();
  for (const char* path : kShippedCars) {
    SCOPED_TRACE(path);
    // A short burst from rest: a second at full throttle, then the foot off.
    CarController& controller = ReadyCar(path, {0, 0.6f, -1950});
    controller.SetThrottle(1.0f);
    Seconds(1);
    // Ends the test if the burst hardly moved the car, since the coasting time and distance would
    // then mean nothing.
    ASSERT_GT(controller.SpeedKmh(), 12.0f);
    controller.SetThrottle(0.0f);
    const glm::vec3 released = car->Position();
    const float toRest = RunUntil([&] { return controller.SpeedKmh() < 1.0f; }, 20);
    const float rolled = glm::length(car->Position() - released);
    EXPECT_LE(toRest, 4.0f) << "game seconds rolling on";
    EXPECT_GE(toRest, 1.5f) << "lifting off is no brake";
    EXPECT_LE(rolled, 14.0f);
    RecordProperty(std::string(path) + " coast s", std::to_string(toRest));
    Engine().Remove(*car);

    // At speed it coasts on, losing speed steadily.
    CarController& fast = ReadyCar(path, {0, 0.6f, -1950});
    SpeedUpTo(fast, 100);
    const float from = fast.SpeedKmh();
    // No throttle is set after SpeedUpTo, so these five seconds count as coasting only as long as
    // that helper leaves the throttle released.
    Seconds(5);
    // Losing 15 to 40 km/h in five seconds is 3 to 8 km/h each second, or roughly 0.8 to 2.2 m/s².
    EXPECT_LT(fast.SpeedKmh(), from - 15.0f);
    EXPECT_GT(fast.SpeedKmh(), from - 40.0f);
    Engine().Remove(*car);
  }
}

// 60 km/h is 16.7 m/s, so 1.5 to 2.5 seconds to rest means a mean deceleration between about 11
// and 6.7 m/s².
TEST_F(ShippedCarsTest, FullBrakeStopsTheCarFrom60InAboutTwoSeconds) {
  Ground();
  for (const char* path : kShippedCars) {
    SCOPED_TRACE(path);
    CarController& controller = ReadyCar(path);
    SpeedUpTo(controller, 60);
    controller.SetBrake(1.0f);
    const float toRest = RunUntil([&] { return controller.SpeedKmh() < 0.5f; }, 10);
    EXPECT_GE(toRest, 1.5f) << "game seconds";
    EXPECT_LE(toRest, 2.5f);
    RecordProperty(std::string(path) + " 60-0 s", std::to_string(toRest));
    Engine().Remove(*car);
  }
}

TEST_F(ShippedCarsTest, FullLockAt60TurnsTheWayAskedWithoutRollingOver) {
  Ground();
  for (const char* path : kShippedCars) {
    for (float steer : {1.0f, -1.0f}) {
      SCOPED_TRACE(std::string(path) + (steer > 0 ? " right" : " left"));
      CarController& controller = ReadyCar(path);
      SpeedUpTo(controller, 60);
      controller.SetSteer(steer);
      float heading = HeadingDegrees(*car);
      float turned = 0.0f;
      float worstRoll = 0.0f;
      bool alwaysGrounded = true;
      Cruise(controller, 60, 4, [&] {
        const float now = HeadingDegrees(*car);
        // Adds up small heading changes so that a turn past the wrap-around still counts. From 170
        // to -170 the difference is -340, which remainder turns into 20. This holds while the car
        // turns less than 180 degrees between two calls.
        turned += std::remainder(now - heading, 360.0f);
        heading = now;
        worstRoll = std::max(worstRoll, std::abs(RollDegrees(*car)));
        alwaysGrounded = alwaysGrounded && controller.IsGrounded();
      });
      // Multiplying by steer folds both sides into one check: -130 degrees turned at steer -1
      // gives 130, while a turn the wrong way comes out negative.
      EXPECT_GT(turned * steer, 120.0f) << "degrees turned towards the asked side";
      EXPECT_LT(worstRoll, 5.0f);
      EXPECT_TRUE(alwaysGrounded);
      EXPECT_GT(Upright(*car), 0.99f);
      EXPECT_NEAR(controller.SpeedKmh(), 60.0f, 5.0f) << "the turn holds, no spin";
      Engine().Remove(*car);
    }
  }
}

TEST_F(ShippedCarsTest, ACarDrivenOverARampLandsOnItsWheels) {
  Ground();
  Block("Ramp", {0, 0, 0}, {8, 0.5f, 8}, Tilt(-10));
  for (const char* path : kShippedCars) {
    SCOPED_TRACE(path);
    CarController& controller = ReadyCar(path, {0, 0.6f, -150});
    SpeedUpTo(controller, 90);
    controller.SetThrottle(0.5f);
    float lowestUpright = 1.0f;
    bool flew = false;
    // The stop condition doubles as the sampler: it records the worst tilt and any moment off the
    // ground before it tests whether the car is past z = 60.
    RunUntil(
        [&] {
          lowestUpright = std::min(lowestUpright, Upright(*car));
          flew = flew || !controller.IsGrounded();
          return car->Position().z > 60.0f;
        },
        10);
    Seconds(1);
    EXPECT_TRUE(flew) << "took off from the ramp";
    EXPECT_GT(lowestUpright, 0.85f);
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_GT(controller.SpeedKmh(), 60.0f);
    EXPECT_LT(std::abs(car->Position().x), 0.5f);
    Engine().Remove(*car);
  }
}

TEST_F(ShippedCarsTest, EveryShippedCarParksOnAGentleSlopeAlongOrAcrossIt) {
  for (const char* path : kShippedCars) {
    for (const float heading : {180.0f, 90.0f}) {
      SCOPED_TRACE(std::string(path) + (heading > 100 ? " along" : " across"));
      SceneObject& ground = Block("Slope", {0, 0, 0}, {40, 1, 80}, Tilt(-6));
      // Set down square to the slope, as a car driven there and stopped stands.
      car = Engine().Instantiate(
          *Engine().Assets().LoadTemplate(path), nullptr,
          engine::Engine::Placement{{0, 1.1f, 0}, Tilt(-6) * Heading(heading)});
      // A car with an AIDriver could drive itself away, which would spoil a parking test;
      // templates without one skip this.
      if (auto* driver = car->GetComponent<racing::AIDriver>()) {
        driver->SetDriving(false);
      }
      // Lets the car settle first, so that the movement measured over the next ten seconds is
      // creep and not the drop onto the slope.
      Seconds(3);
      const glm::vec3 parked = car->Position();
      Seconds(10);
      // One centimetre in ten seconds allows an average creep of 1 mm/s in any direction.
      EXPECT_LT(glm::length(car->Position() - parked), 0.01f) << "metres moved in 10 s";
      EXPECT_TRUE(car->GetComponent<CarController>()->IsGrounded());
      Engine().Remove(*car);
      // The slope is built anew for each case, so it has to go together with the car.
      Engine().Remove(ground);
      fixture.Frame();
    }
  }
}

// At 115 km/h a car covers the wall's 0.1 m in about 3 ms, so a body moved in plain steps could be
// in front of it at one step and behind it at the next.
TEST_F(ShippedCarsTest, NoShippedCarPassesAThinWallAtItsTopSpeed) {
  Ground();
  Block("Wall", {0, 1.5f, 40}, {60, 3, 0.1f});
  for (const char* path : kShippedCars) {
    SCOPED_TRACE(path);
    CarController& controller = ReadyCar(path, {0, 0.6f, -1200});
    controller.SetThrottle(1.0f);
    float farthest = car->Position().z;
    for (int frame = 0; frame < 45 * cartest::kFramesPerSecond; ++frame) {
      fixture.Frame();
      // The farthest point is kept because a car could break through and be thrown back, which its
      // final position would not show.
      farthest = std::max(farthest, car->Position().z);
    }
    EXPECT_LT(farthest, 40.0f) << "the car's origin never reached the wall";
    Engine().Remove(*car);
  }
}

}  // namespace
