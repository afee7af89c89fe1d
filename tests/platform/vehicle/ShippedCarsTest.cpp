// The shipped car templates on the controller: each loads cleanly and rests on its wheels,
// carries its tag, layer and sirens, drives off briskly to its top speed, slows when the throttle
// is released, brakes short, turns at full lock without rolling over and lands a jump on its
// wheels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/engine/Log.h"
#include "tests/platform/vehicle/CarTestKit.h"

namespace {

using cartest::CarController;
using cartest::HeadingDegrees;
using cartest::kShippedCars;
using cartest::RollDegrees;
using cartest::SceneObject;
using cartest::Tilt;
using cartest::Upright;
using ShippedCarsTest = cartest::CarTest;

TEST_F(ShippedCarsTest, EveryShippedCarLoadsCleanlyAndRestsOnItsFourWheels) {
  Ground();
  for (const char* path : kShippedCars) {
    SCOPED_TRACE(path);
    engine::ScopedLogCapture log;
    SceneObject& shipped = PlaceCar(path, {0, 0.6f, 0});
    Seconds(2);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    const auto* body = shipped.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GE(body->mass, 1000.0f);
    EXPECT_LE(body->mass, 1600.0f);
    EXPECT_LT(body->centerOfMass.y, shipped.GetComponent<engine::Collider>()->center.y)
        << "centre of mass lowered";
    const SceneObject* paint = shipped.FindChild("Body");
    ASSERT_NE(paint, nullptr);
    const engine::Material& material = paint->GetComponent<engine::MeshRenderer>()->material;
    EXPECT_TRUE(material.HasColor("_Color"));
    EXPECT_TRUE(material.HasColor("_EmissionColor"));
    EXPECT_GT(material.GetFloat("_Glossiness"), 0.0f);

    const auto* controller = shipped.GetComponent<CarController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_GT(Upright(shipped), 0.999f);
    EXPECT_NEAR(shipped.Position().y, 0.0f, 0.05f) << "the car's origin rests on the road";
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int wheel = 0; wheel < CarController::kWheelCount; ++wheel) {
      const SceneObject* model = controller->WheelModel(wheel);
      ASSERT_NE(model, nullptr) << names[wheel];
      EXPECT_EQ(model->Name(), names[wheel]);
      EXPECT_EQ(model->GetComponent<engine::MeshRenderer>()->mesh, engine::MeshKind::Wheel);
      EXPECT_NEAR(model->Position().y, controller->wheelRadius, 0.03f) << "on the road";
    }
    Engine().Remove(shipped);
    fixture.Frame();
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
    const bool police = std::string(c.tag) == "Police";
    EXPECT_EQ(shipped.FindChild("SirenRed") != nullptr, police);
    EXPECT_EQ(shipped.FindChild("SirenBlue") != nullptr, police);
  }
}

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
    EXPECT_LE(controller.SpeedKmh(), controller.maxSpeedKmh + 1.0f);
    EXPECT_LT(std::abs(car->Position().x), 0.2f) << "runs straight";
    RecordProperty(std::string(path) + " 0-100 s", std::to_string(toHundred));
    Engine().Remove(*car);
  }
}

TEST_F(ShippedCarsTest, BrakingFrom100StopsShortAndStraight) {
  Ground();
  for (const char* path : kShippedCars) {
    SCOPED_TRACE(path);
    CarController& controller = ReadyCar(path);
    SpeedUpTo(controller, 100);
    const glm::vec3 start = car->Position();
    controller.SetBrake(1.0f);
    RunUntil([&] { return controller.SpeedKmh() < 0.1f; }, 10);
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
    Seconds(5);
    EXPECT_LT(fast.SpeedKmh(), from - 15.0f);
    EXPECT_GT(fast.SpeedKmh(), from - 40.0f);
    Engine().Remove(*car);
  }
}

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
        turned += std::remainder(now - heading, 360.0f);
        heading = now;
        worstRoll = std::max(worstRoll, std::abs(RollDegrees(*car)));
        alwaysGrounded = alwaysGrounded && controller.IsGrounded();
      });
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

}  // namespace
