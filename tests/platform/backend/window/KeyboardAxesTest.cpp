// The keyboard's driving keys as axes, frame by frame at 60 a second, on their own and driving
// the shipped cars: how fast each key moves its axis, what the brake key does to a car at
// 60 km/h, and how far the front wheels turn each frame at town and open-road speeds.
#include "platform/backend/window/KeyboardAxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/trigonometric.hpp>

#include "tests/platform/vehicle/CarTestKit.h"

namespace {

using backend::KeyboardAxes;
using cartest::CarController;
using cartest::kFramesPerSecond;
using cartest::kShippedCars;

constexpr float kFrame = 1.0f / kFramesPerSecond;

// Frames until done() holds for the axes, with the keys held; -1 when not within a second.
int FramesUntil(KeyboardAxes& axes, const KeyboardAxes::Held& held,
                const std::function<bool()>& done) {
  for (int frame = 1; frame <= kFramesPerSecond; ++frame) {
    axes.Update(held, kFrame);
    if (done()) {
      return frame;
    }
  }
  return -1;
}

TEST(KeyboardAxesTest, EachKeyMovesItsAxisToTheEndInItsOwnTimeAndLettingGoCentresIt) {
  struct Case {
    const char* key;
    KeyboardAxes::Held held;
    bool steer;
    float end;
    float seconds;  // to the end
  };
  const Case cases[] = {
      {"up: full throttle in a third of a second", {.up = true}, false, 1.0f, 1.0f / 3.0f},
      {"down: full brake in an eighth", {.down = true}, false, -1.0f, 0.125f},
      {"left: full lock in a quarter", {.left = true}, true, -1.0f, 0.25f},
      {"right", {.right = true}, true, 1.0f, 0.25f},
  };
  // Within a frame or so: the steps are sums of floats.
  const auto seconds = [](int frames) { return static_cast<float>(frames) * kFrame; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    KeyboardAxes axes;
    const auto value = [&] { return c.steer ? axes.Steer() : axes.Throttle(); };
    EXPECT_NEAR(seconds(FramesUntil(axes, c.held, [&] { return value() == c.end; })), c.seconds,
                1.5f * kFrame);
    EXPECT_NEAR(seconds(FramesUntil(axes, {}, [&] { return value() == 0.0f; })), 0.2f,
                1.5f * kFrame)
        << "let go";
  }
}

TEST(KeyboardAxesTest, PressingTheOtherWayStartsFromTheCentre) {
  KeyboardAxes axes;
  FramesUntil(axes, {.up = true, .right = true}, [&] { return axes.Steer() == 1.0f; });
  axes.Update({.down = true, .left = true}, kFrame);
  EXPECT_FLOAT_EQ(axes.Throttle(), -KeyboardAxes::kBrakePerSecond * kFrame);
  EXPECT_FLOAT_EQ(axes.Steer(), -KeyboardAxes::kSteerPerSecond * kFrame);
}

class KeyboardDrivingTest : public cartest::CarTest {
 protected:
  // One frame with the keys held, their axes handed to the car as the window hands them on;
  // given a speed, the throttle holds it instead of the keys.
  void Frame(CarController& controller, const KeyboardAxes::Held& held, float holdKmh = -1.0f) {
    keys.Update(held, kFrame);
    controller.SetThrottle(holdKmh < 0.0f
                               ? keys.Throttle()
                               : std::clamp(0.2f * (holdKmh - controller.SpeedKmh()), 0.0f, 1.0f));
    controller.SetSteer(keys.Steer());
    fixture.Frame();
  }

  KeyboardAxes keys;
};

TEST_F(KeyboardDrivingTest, TheDownKeyStopsACarFrom60InAboutTwoSecondsAndATapBitesAtOnce) {
  Ground();
  for (const char* path : kShippedCars) {
    SCOPED_TRACE(path);
    CarController& controller = ReadyCar(path);
    SpeedUpTo(controller, 60);
    keys = {};
    int frames = 0;
    float afterTap = 0.0f;
    for (; frames < 10 * kFramesPerSecond && controller.SpeedKmh() >= 0.5f; ++frames) {
      Frame(controller, {.down = true});
      if (frames + 1 == static_cast<int>(0.7f * kFramesPerSecond)) {
        afterTap = controller.SpeedKmh();
      }
    }
    const float toRest = static_cast<float>(frames) / kFramesPerSecond;
    EXPECT_GE(toRest, 1.5f) << "game seconds";
    EXPECT_LE(toRest, 2.5f);
    EXPECT_LT(afterTap, 40.0f) << "km/h left after 0.7 s on the brake";
    Engine().Remove(*car);
  }
}

TEST_F(KeyboardDrivingTest, TheWheelsTurnInGentlyAtTownSpeedsAndStraightenQuickly) {
  Ground();
  struct Case {
    float kmh;
    float mostDegreesPerFrame;  // turning in
    float fullLockSeconds;      // the longest to reach the widest angle at this speed
  };
  // At 20 km/h the lock is the full 32 degrees; at 80 km/h a few degrees do, and the key's own
  // quarter of a second sets the pace.
  const Case cases[] = {{20.0f, 1.5f, 0.6f}, {35.0f, 0.9f, 0.75f}, {80.0f, 0.35f, 0.3f}};
  for (const char* path : kShippedCars) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(path) + " at " + std::to_string(c.kmh) + " km/h");
      CarController& controller = ReadyCar(path, {0, 0.6f, -1950});
      SpeedUpTo(controller, c.kmh);
      keys = {};
      float most = 0.0f;
      int toFull = -1;
      for (int frame = 1; frame <= kFramesPerSecond; ++frame) {
        const float before = controller.SteerAngle();
        Frame(controller, {.right = true}, c.kmh);
        most = std::max(most, controller.SteerAngle() - before);
        if (toFull < 0 &&
            controller.SteerAngle() >= 0.98f * controller.SteerLimit(controller.SpeedKmh())) {
          toFull = frame;
        }
      }
      EXPECT_LE(glm::degrees(most), c.mostDegreesPerFrame);
      ASSERT_GT(toFull, 0) << "the widest angle is still reached";
      EXPECT_LE(static_cast<float>(toFull) / kFramesPerSecond, c.fullLockSeconds);

      int toStraight = 0;
      for (; toStraight < kFramesPerSecond && controller.SteerAngle() > 0.0f; ++toStraight) {
        Frame(controller, {}, c.kmh);
      }
      EXPECT_LE(toStraight, 0.3f * kFramesPerSecond) << "frames to straighten on letting go";
      Engine().Remove(*car);
    }
  }
}

}  // namespace
