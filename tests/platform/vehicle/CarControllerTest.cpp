// The car controller on Bullet, on ground, walls and slopes built in code: walls that hold at
// any speed, parking on slopes, the control switch, the player's inputs, reversing, the
// handbrake, non-finite inputs, the wheel models, a car without wheel models and a car's return
// after being hidden.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/engine/InputState.h"
#include "platform/engine/Log.h"
#include "tests/platform/vehicle/CarTestKit.h"

namespace {

using cartest::CarController;
using cartest::HeadingDegrees;
using cartest::InCar;
using cartest::kFramesPerSecond;
using cartest::SceneObject;
using cartest::Tilt;
using cartest::Upright;
using CarControllerTest = cartest::CarTest;

// The wall is 0.1 m thick and centred on z = 40, so its near face stands at 39.95. A car at 150
// m/s covers 2.5 m in one frame at 60 frames a second, 25 times that thickness, so a collision
// check made purely at the end positions could find the car on either side and never touching.
TEST_F(CarControllerTest, AThinWallIsNeverPassedHoweverFastTheCarComes) {
  Ground();
  struct Case {
    const char* what;
    const char* path;
    float heading;   // the car's, degrees
    float flungMps;  // 0: driven at full throttle; otherwise thrown at the wall along +Z
  };
  const Case cases[] = {
      {"the sports car at top speed", "Cars/PlayerCar1", 0, 0},
      {"the pickup at top speed", "Cars/PlayerCar2", 0, 0},
      {"a car thrown sideways at 100 m/s", "Cars/PlayerCar0", 90, 100},
      {"a car thrown nose first at 150 m/s", "Cars/PlayerCar3", 0, 150},
  };
  Block("Wall", {0, 1.5f, 40}, {60, 3, 0.1f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Thrown cars start 30 m from the wall, while driven ones start at z = -590 and get a run-up
    // of 630 m. The heading turns the car alone: the throw is along world +Z, which is what makes
    // the 90 degree case a sideways hit.
    car = &PlaceCar(c.path, {0, 0.6f, c.flungMps > 0 ? 10.0f : -590.0f}, c.heading);
    CarController& controller = *car->GetComponent<CarController>();
    Seconds(1);
    controller.SetThrottle(c.flungMps > 0 ? 0.0f : 1.0f);
    float farthest = car->Position().z;
    for (int frame = 0; frame < 40 * kFramesPerSecond; ++frame) {
      // The velocity is written again on three successive frames after the car has settled. At 150
      // m/s that carries it about 7.5 m, from z = 10 to roughly 17.5, so the car is already moving
      // freely when it meets the wall and the test no longer pushes it.
      if (c.flungMps > 0 && frame < 3) {
        car->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, c.flungMps});
      }
      fixture.Frame();
      // The furthest point is kept frame by frame because the final position alone would miss a
      // car that went through the wall and came back.
      farthest = std::max(farthest, car->Position().z);
    }
    EXPECT_LT(farthest, 40.0f) << "the car's origin never reached the wall";
    EXPECT_LT(car->Position().z, 40.0f);
    // The wall and the ground serve all the cases, so the car has to go before the next one is
    // placed in its path.
    Engine().Remove(*car);
  }
}

TEST_F(CarControllerTest, AParkedCarStaysPutOnFlatGroundAndOnAGentleSlope) {
  struct Case {
    const char* where;
    float slope;    // degrees, rising towards -Z
    float heading;  // the car's
  };
  const Case cases[] = {{"flat", 0, 0}, {"facing up a slope", 6, 180}, {"across a slope", 6, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // The slab is 1 m thick and centred on the origin, so its flat top lies at y = 0.5 and the car
    // is placed 1 m above that. The three seconds that follow let it drop and settle before the
    // reference position is taken; otherwise the settling would count as creep.
    SceneObject& ground = Block("Slope", {0, 0, 0}, {40, 1, 80}, Tilt(-c.slope));
    car = &PlaceCar("Cars/PlayerCar0", {0, 1.5f, 0}, c.heading);
    Seconds(3);
    const glm::vec3 parked = car->Position();
    Seconds(10);
    // One centimetre in 10 s allows an average creep of 1 mm/s.
    EXPECT_LT(glm::length(car->Position() - parked), 0.01f) << "metres moved in 10 s";
    EXPECT_TRUE(car->GetComponent<CarController>()->IsGrounded());
    Engine().Remove(*car);
    Engine().Remove(ground);
  }
}

// Control is taken away at rest and again on the move, with full throttle asked for both times,
// first through the setters and then through the player's axis. The car therefore has to be held
// by the control switch and not by a lack of input.
TEST_F(CarControllerTest, ControlOffHoldsTheCarWhateverItsInputsAndOnDrivesAway) {
  Ground();
  CarController& controller = ReadyCar("Cars/PlayerCar0");
  controller.SetControl(false);
  controller.SetThrottle(1.0f);
  controller.SetSteer(1.0f);
  const glm::vec3 parked = car->Position();
  Seconds(3);
  controller.playerInput = true;
  Engine().Input().SetAxis(engine::Axis::Throttle, 1.0f);
  Seconds(3);
  EXPECT_LT(glm::length(car->Position() - parked), 0.02f);
  EXPECT_FLOAT_EQ(controller.SteerAngle(), 0.0f);

  // The throttle axis is still at 1 and playerInput is still on, so handing control back is enough
  // to drive off without any new input.
  controller.SetControl(true);
  Seconds(3);
  EXPECT_GT(controller.SpeedKmh(), 30.0f);

  // The throttle axis is left at full here too. From the 30 km/h checked above, about 8.3 m/s,
  // stopping within 15 m takes an average of at least 2.3 m/s², and more from a higher speed.
  controller.SetControl(false);
  const glm::vec3 cut = car->Position();
  Seconds(4);
  EXPECT_LT(std::abs(controller.SpeedKmh()), 0.1f) << "switched off on the move: full brake";
  EXPECT_LT(glm::length(car->Position() - cut), 15.0f);
}

TEST_F(CarControllerTest, ThePlayersInputsComeFromTheEngineInputStateOnlyWhenAsked) {
  Ground();
  CarController& controller = ReadyCar("Cars/PlayerCar0");
  engine::InputState& input = Engine().Input();
  input.SetAxis(engine::Axis::Throttle, 1.0f);
  input.SetAxis(engine::Axis::Steer, 1.0f);
  Seconds(2);
  EXPECT_LT(std::abs(controller.SpeedKmh()), 0.5f) << "playerInput off: the axes are ignored";

  // Neither axis is touched between the two phases, so the flag is the single difference between
  // standing still and driving away in a right turn.
  controller.playerInput = true;
  Seconds(3);
  EXPECT_GT(controller.SpeedKmh(), 20.0f);
  // HeadingDegrees comes from atan2 and wraps at 180, so a much longer drive at full steer could
  // show a right turn as a negative angle.
  EXPECT_GT(HeadingDegrees(*car), 20.0f) << "steering right";

  input.SetAxis(engine::Axis::Throttle, 0.0f);
  // The speed is signed and its magnitude is checked, so a car that stopped and then backed up on
  // the brake axis would fail as well.
  input.SetAxis(engine::Axis::Brake, 1.0f);
  Seconds(3);
  EXPECT_LT(std::abs(controller.SpeedKmh()), 0.5f);
}

TEST_F(CarControllerTest, APlayersCarClaimsTheDrivingInputOnlyOnFramesItCanDrive) {
  Ground();
  CarController& controller = ReadyCar("Cars/PlayerCar0");
  struct Case {
    bool playerInput;
    bool control;
    double timeScale;
    bool claimed;
  };
  // The first row meets all the conditions and each later row breaks exactly one of them, so a
  // wrong result names the condition that was ignored.
  const Case cases[] = {{true, true, 1.0, true},
                        {false, true, 1.0, false},
                        {true, false, 1.0, false},
                        {true, true, 0.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.playerInput << c.control << c.timeScale);
    controller.playerInput = c.playerInput;
    controller.SetControl(c.control);
    Engine().Time().SetTimeScale(c.timeScale);
    fixture.Frame();
    // The first row leaves the input claimed, so the second one also shows that a claim lapses
    // when a frame does not renew it.
    EXPECT_EQ(Engine().Input().IsDriven(), c.claimed);
  }
  // The last row left playerInput and control on but time stopped. Time is set running again
  // before the frame so that being hidden is the one reason left for not claiming.
  car->SetActive(false);
  Engine().Time().SetTimeScale(1.0);
  fixture.Frame();
  EXPECT_FALSE(Engine().Input().IsDriven()) << "a hidden car claims nothing";
}

// The modest throttle leaves the car still gaining speed through all four seconds, which the check
// for 2 km/h more after each bad value depends on.
TEST_F(CarControllerTest, ANonFiniteAxisIsIgnoredAndTheLastFiniteOneHolds) {
  Ground();
  CarController& controller = ReadyCar("Cars/PlayerCar0");
  controller.SetThrottle(0.6f);
  controller.SetSteer(0.3f);
  Seconds(1);
  for (const float bad : {std::nanf(""), INFINITY, -INFINITY}) {
    SCOPED_TRACE(bad);
    const float before = controller.SpeedKmh();
    controller.SetThrottle(bad);
    // No brake value was set before, so holding the last finite one means no braking at all.
    controller.SetBrake(bad);
    controller.SetSteer(bad);
    Seconds(1);
    ASSERT_TRUE(std::isfinite(car->Position().x) && std::isfinite(car->Position().z));
    EXPECT_GT(controller.SpeedKmh(), before + 2.0f) << "still on the throttle, off the brake";
    // The steering limit depends on speed, so it is worked out for the speed of this moment. The
    // tolerance leaves room for an angle that follows a moving target.
    EXPECT_NEAR(controller.SteerAngle(), 0.3f * controller.SteerLimit(controller.SpeedKmh()),
                0.02f);
  }
}

TEST_F(CarControllerTest, ACarWhoseBodyTurnsNonFiniteDrivesOnFromItsLastFiniteState) {
  Ground();
  CarController& controller = ReadyCar("Cars/PlayerCar0");
  controller.SetThrottle(1.0f);
  controller.SetSteer(0.2f);
  Seconds(2);
  const float speed = controller.SpeedKmh();
  // The capture has to exist before the velocity is spoilt, because the warning is expected within
  // the single frame that follows. The count of exactly one also fails if the message is repeated.
  engine::ScopedLogCapture log;
  car->GetComponent<engine::Rigidbody>()->SetVelocity({std::nanf(""), 0, 0});
  fixture.Frame();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                      "The physics body of 'PlayerCar0' turned non-finite; it is put back to its "
                      "last finite state"),
            1);
  // Throttle and steer are not set again, so the car has to carry on with the inputs it held
  // before its body was restored.
  Seconds(2);
  EXPECT_GT(controller.SpeedKmh(), speed + 10.0f);
  EXPECT_TRUE(controller.IsGrounded());
  EXPECT_TRUE(std::isfinite(controller.SteerAngle()));
  for (int wheel = 0; wheel < CarController::kWheelCount; ++wheel) {
    const glm::vec3 at = InCar(*car, controller.WheelModel(wheel)->Position());
    const glm::quat turn = controller.WheelModel(wheel)->Rotation();
    // A comparison with NaN is false, so this check fails for a non-finite wheel position as well
    // as for a wheel left far behind. The rotation has no such bound and is tested for finiteness
    // directly.
    EXPECT_LT(glm::length(at), 3.0f) << "wheel " << wheel << " stays on the car";
    EXPECT_TRUE(std::isfinite(turn.w) && std::isfinite(turn.x)) << "wheel " << wheel;
  }
}

TEST_F(CarControllerTest, ReverseThrottleBrakesARollingCarThenBacksUpAtReverseSpeed) {
  Ground();
  CarController& controller = ReadyCar("Cars/PlayerCar0");
  SpeedUpTo(controller, 50);
  controller.SetThrottle(-1.0f);
  // SpeedKmh is negative when rolling backwards, so this stops at the first frame in reverse. If
  // that never happens, RunUntil returns its 10 s limit and the check below fails.
  const float toStandstill = RunUntil([&] { return controller.SpeedKmh() < 0.0f; }, 10);
  EXPECT_LT(toStandstill, 3.0f);
  float fastestBack = 0.0f;
  for (int frame = 0; frame < 10 * kFramesPerSecond; ++frame) {
    fixture.Frame();
    fastestBack = std::min(fastestBack, controller.SpeedKmh());
  }
  // The two bounds form a window: with a reverse speed of 30 km/h, the fastest backward speed
  // would have to lie between -24 and -31.
  EXPECT_LT(fastestBack, -0.8f * controller.reverseSpeedKmh);
  EXPECT_GT(fastestBack, -controller.reverseSpeedKmh - 1.0f);
}

TEST_F(CarControllerTest, TheHandbrakeLocksTheRearAndSwingsTheTailRound) {
  Ground();
  struct Run {
    float yawDegreesPerSecond;
    float decelMps2;
  };
  // Both runs use a fresh car from the same spot and the same speed, and SpeedUpTo leaves the
  // throttle at zero, so the handbrake is the one thing that differs in the half second measured.
  const auto turnIn = [this](bool handbrake) {
    CarController& controller = ReadyCar("Cars/PlayerCar0");
    SpeedUpTo(controller, 60);
    const float before = controller.SpeedKmh();
    controller.SetSteer(1.0f);
    controller.SetHandbrake(handbrake);
    Seconds(0.5f);
    // Yaw is positive to the right, like HeadingDegrees. Dividing by 3.6 turns km/h into m/s and
    // dividing by 0.5 s gives the deceleration: falling from 60 to 51 km/h is 2.5 m/s lost, or 5
    // m/s².
    const Run run{glm::degrees(car->GetComponent<engine::Rigidbody>()->AngularVelocity().y),
                  (before - controller.SpeedKmh()) / 3.6f / 0.5f};
    Engine().Remove(*car);
    return run;
  };
  const Run plain = turnIn(false);
  const Run handbrake = turnIn(true);
  EXPECT_GT(handbrake.yawDegreesPerSecond, 1.3f * plain.yawDegreesPerSecond);
  // Lifting off into a plain turn slows the car on its engine; the handbrake scrubs far more.
  EXPECT_GT(handbrake.decelMps2, plain.decelMps2 + 1.0f);
}

TEST_F(CarControllerTest, WheelModelsFollowTheSimulatedWheels) {
  Ground();
  // ReadyCar would run 1.5 s before returning, and by then the controller would have moved the
  // models. Placing the car directly lets the authored positions be read before the first frame.
  car = &PlaceCar("Cars/PlayerCar0", {0, 0.6f, -500});
  CarController& controller = *car->GetComponent<CarController>();
  std::array<glm::vec3, CarController::kWheelCount> authored;
  for (int wheel = 0; wheel < CarController::kWheelCount; ++wheel) {
    authored[wheel] = controller.WheelModel(wheel)->LocalTransform().localPosition;
  }
  Seconds(1.5f);
  const auto axis = [&](int wheel, const glm::vec3& local) {
    return glm::inverse(car->Rotation()) * (controller.WheelModel(wheel)->Rotation() * local);
  };
  // Sideways and lengthwise the wheels must stay where they were authored, but the springs move
  // them up and down. Their height is therefore checked in the world, where the ground's top is y
  // = 0 and a wheel's centre sits one radius above it.
  const auto besideTheCar = [&](const char* when) {
    for (int wheel = 0; wheel < CarController::kWheelCount; ++wheel) {
      const glm::vec3 at = InCar(*car, controller.WheelModel(wheel)->Position());
      EXPECT_NEAR(at.x, authored[wheel].x, 0.01f) << when << ", wheel " << wheel;
      EXPECT_NEAR(at.z, authored[wheel].z, 0.01f) << when << ", wheel " << wheel;
      EXPECT_NEAR(controller.WheelModel(wheel)->Position().y, controller.wheelRadius, 0.03f);
    }
  };
  besideTheCar("parked");

  controller.SetSteer(1.0f);
  Seconds(1);
  ASSERT_GT(controller.SteerAngle(), 0.3f);
  // This is read while the car stands still, because a wheel rolled past a quarter turn would have
  // its local Z pointing backwards and atan2 would be half a turn off.
  for (int wheel : {0, 1}) {
    const glm::vec3 rolling = axis(wheel, {0, 0, 1});  // the wheel's heading in the car
    EXPECT_NEAR(std::atan2(rolling.x, rolling.z), controller.SteerAngle(), 0.01f) << wheel;
  }
  // The axle direction is unaffected by rolling but would show steering: at 0.3 radians its z
  // would be about -0.3.
  EXPECT_NEAR(axis(2, {1, 0, 0}).z, 0.0f, 1e-3f) << "the rear wheels do not steer";

  controller.SetSteer(0.0f);
  Seconds(1);
  const glm::vec3 upBefore = axis(3, {0, 1, 0});
  controller.SetThrottle(0.3f);
  // The roll is kept short because the top's z follows the sine of the roll angle and falls again
  // past a quarter turn. From upright, a gain of 0.05 is just under 3 degrees.
  RunUntil([&] { return controller.SpeedKmh() > 2.0f; }, 5);
  controller.SetThrottle(0.0f);
  fixture.Frame();
  const glm::vec3 upAfter = axis(3, {0, 1, 0});
  EXPECT_GT(upAfter.z, upBefore.z + 0.05f) << "rolling forward turns the top of the wheel forward";
  besideTheCar("driven off");
}

TEST_F(CarControllerTest, ACarBuiltWithoutWheelModelsDrivesOnWheelsAtTheCornersOfItsBox) {
  Ground();
  SceneObject& box = Engine().CreateObject("Box car");
  box.SetActive(false);  // shown once whole, so the collider never registers as static
  box.SetPosition({0, 1.0f, 0});
  box.AddComponent<engine::Collider>().size = {1.8f, 1.0f, 4.0f};
  box.AddComponent<engine::Rigidbody>().mass = 1200.0f;
  // SetControl is not called in this test, so it relies on a new controller starting with its
  // control on.
  CarController& controller = box.AddComponent<CarController>();
  box.SetActive(true);
  Seconds(2);
  EXPECT_TRUE(controller.IsGrounded());
  EXPECT_EQ(controller.WheelModel(0), nullptr);
  controller.SetThrottle(1.0f);
  Seconds(5);
  EXPECT_GT(controller.SpeedKmh(), 40.0f);
  // Upright is the cosine of the tilt, so 0.99 allows about 8 degrees.
  EXPECT_GT(Upright(box), 0.99f);
}

TEST_F(CarControllerTest, AHiddenCarLeavesThePhysicsWorldAndDrivesAsBeforeWhenShownAgain) {
  Ground();
  CarController& controller = ReadyCar("Cars/PlayerCar0");
  controller.SetThrottle(1.0f);
  const float fresh = RunUntil([&] { return controller.SpeedKmh() >= 60.0f; }, 20);
  controller.SetThrottle(0.0f);
  controller.SetBrake(1.0f);
  // The car is braked to rest so that the second timed run, like the first, begins from a
  // standstill.
  Seconds(4);
  controller.SetBrake(0.0f);

  car->SetActive(false);
  const glm::vec3 hidden = car->Position();
  Seconds(2);
  // Exact equality is meant: a body still being simulated would at least shift on its springs.
  EXPECT_EQ(car->Position(), hidden);
  car->SetActive(true);
  Seconds(1);
  controller.SetThrottle(1.0f);
  const float again = RunUntil([&] { return controller.SpeedKmh() >= 60.0f; }, 20);
  EXPECT_NEAR(again, fresh, 0.1f) << "one vehicle in the world, not two";
}

}  // namespace
