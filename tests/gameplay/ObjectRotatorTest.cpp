// The spinning object: still for its first 2 seconds while it captures its orientation, then
// RotarSpeed degrees per second about its axis with the captured angles on the other two, the
// angle wrapping at a full turn with the sign of the spin.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/ObjectRotator.h"
#include "platform/engine/Transform.h"
#include "tests/gameplay/LevelTestKit.h"

namespace {

using engine::RotationFromEulerDegrees;

// For unit quaternions the dot product is the cosine of half the angle between the two rotations.
// The absolute value matters because q and -q are the same rotation. A result of 1 means equal,
// and a bound of 1 - 1e-6 lets through about 0.16 degrees.
float Closeness(const glm::quat& a, const glm::quat& b) {
  return std::abs(glm::dot(a, b));
}

constexpr float kFrameDegrees90 = 90.0f / 60.0f;  // one frame at 90 degrees per second

class ObjectRotatorTest : public LevelTest {
 protected:
  // The tilt goes on before the component is added, so it is already there when the rotator
  // captures its orientation. Axis and speed follow before the caller runs a frame.
  ObjectRotator& Rotator(Axis axis, float speed, glm::vec3 tilt) {
    engine::SceneObject& object = Object("Pickup");
    object.LocalTransform().localRotation = RotationFromEulerDegrees(tilt);
    auto& rotator = object.AddComponent<ObjectRotator>();
    rotator.RotateAxis = axis;
    rotator.RotarSpeed = speed;
    return rotator;
  }
};

TEST_F(ObjectRotatorTest, ItSettlesForTwoSecondsThenTurnsAQuarterPerSecondKeepingItsTilt) {
  const glm::vec3 tilt{10, 20, 30};
  struct Case {
    Axis axis;
    glm::vec3 after1s;  // Euler angles one second into the spin
  };
  for (const Case& c :
       {Case{Axis::X, {90, 20, 30}}, Case{Axis::Y, {10, 90, 30}}, Case{Axis::Z, {10, 20, 90}}}) {
    SCOPED_TRACE(engine::NameOf(c.axis));
    ObjectRotator& rotator = Rotator(c.axis, 90.0f, tilt);
    const glm::quat start = rotator.Owner().Rotation();
    Wait(2.0);
    EXPECT_GT(Closeness(rotator.Owner().Rotation(), start), 1.0f - 1e-6f) << "still while settling";
    EXPECT_NEAR(glm::distance(rotator.OriginalRotate, tilt), 0.0f, 1e-3f);
    Wait(1.0);
    // One frame turns 1.5 degrees, so the tolerance is 2.25 degrees: the settling time may end a
    // frame earlier or later.
    EXPECT_NEAR(rotator.rotateDegree, 90.0f, 1.5f * kFrameDegrees90);
    // The measured angle replaces the nominal 90 on the spun axis, which keeps frame timing out of
    // the strict orientation check below. The spin replaces the captured angle on its axis and
    // does not add to it: a tilt of 10 about X becomes 90, not 100.
    glm::vec3 expected = c.after1s;
    (c.axis == Axis::X   ? expected.x
     : c.axis == Axis::Y ? expected.y
                         : expected.z) = rotator.rotateDegree;
    EXPECT_GT(Closeness(rotator.Owner().Rotation(), RotationFromEulerDegrees(expected)),
              1.0f - 1e-6f);
    Engine().Remove(rotator.Owner());
  }
}

TEST_F(ObjectRotatorTest, ANegativeSpinRunsTowardsMinusAFullTurnAndWrapsToZero) {
  ObjectRotator& rotator = Rotator(Axis::Y, -90.0f, {0, 0, 0});
  Wait(2.0 + LevelTest::kFrameSeconds);
  float lowest = 0.0f;
  int wraps = 0;
  float last = rotator.rotateDegree;
  // 300 frames of 1.5 degrees make 450 degrees, a full turn and a quarter, hence exactly one wrap.
  for (int frame = 0; frame < 5 * 60; ++frame) {
    fixture.Frame();
    ASSERT_LE(rotator.rotateDegree, 0.0f);
    ASSERT_GT(rotator.rotateDegree, -360.0f);
    lowest = std::min(lowest, rotator.rotateDegree);
    // A negative spin only lowers the angle, so a rise from one frame to the next is a wrap.
    wraps += rotator.rotateDegree > last ? 1 : 0;
    last = rotator.rotateDegree;
  }
  EXPECT_LT(lowest, -358.0f);
  EXPECT_EQ(wraps, 1);
}

TEST_F(ObjectRotatorTest, AFrozenClockStopsTheSpin) {
  ObjectRotator& rotator = Rotator(Axis::Z, 45.0f, {0, 0, 0});
  // Half a second into the spin the angle is no longer zero, so a reset would show as well as a
  // further turn.
  Wait(2.5);
  const float angle = rotator.rotateDegree;
  Engine().Time().SetTimeScale(0.0);
  Wait(2.0);
  EXPECT_EQ(rotator.rotateDegree, angle);
}

TEST_F(ObjectRotatorTest, EulerAnglesReadBackAsTheyWereBuilt) {
  for (const glm::vec3 angles :
       {glm::vec3(0, 0, 0), glm::vec3(10, 20, 30), glm::vec3(-45, 170, -120), glm::vec3(89, 10, 0),
        glm::vec3(90, 30, 0), glm::vec3(-90, -60, 0)}) {
    SCOPED_TRACE(testing::Message() << angles.x << " " << angles.y << " " << angles.z);
    const glm::quat rotation = RotationFromEulerDegrees(angles);
    // Different angle triples can describe one rotation, so the rebuilt rotation is compared and
    // not the angles.
    EXPECT_GT(Closeness(RotationFromEulerDegrees(EulerDegreesOf(rotation)), rotation),
              1.0f - 1e-5f);
  }
  EXPECT_NEAR(
      glm::distance(EulerDegreesOf(RotationFromEulerDegrees({10, 20, 30})), glm::vec3(10, 20, 30)),
      0.0f, 1e-3f);
}

}  // namespace
