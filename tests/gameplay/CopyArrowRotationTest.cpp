// The camera arrow: the first physics step only finds the camera's first child; every later
// step copies its world rotation, and a frozen clock copies nothing.
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/CopyArrowRotation.h"
#include "platform/engine/Transform.h"
#include "tests/gameplay/LevelTestKit.h"

namespace {

using engine::RotationFromEulerDegrees;
using engine::SceneObject;

// Unit quaternions q and -q stand for the same turn, so the sign of the dot product is dropped.
// The result is the cosine of half the angle between the two rotations: 1 when they agree, about
// 0.57 when they are 110 degrees apart.
float Closeness(const glm::quat& a, const glm::quat& b) {
  return std::abs(glm::dot(a, b));
}

class CopyArrowRotationTest : public LevelTest {
 protected:
  // Pointer is made before Other, so it is the child that must be found. Its own 15 degree tilt
  // under the camera's 40 degree turn makes its local and world rotations differ, so copying the
  // local one would fail the tests.
  CopyArrowRotationTest() {
    camera = &Object("Camera");
    camera->SetTag("MainCamera");
    camera->SetRotation(RotationFromEulerDegrees({0, 40, 0}));
    pointer = &Object("Pointer", camera);
    pointer->LocalTransform().localRotation = RotationFromEulerDegrees({15, 0, 0});
    Object("Other", camera);
    follower = &Object("HudArrow");
    copy = &follower->AddComponent<CopyArrowRotation>();
  }

  SceneObject* camera = nullptr;
  SceneObject* pointer = nullptr;
  SceneObject* follower = nullptr;
  CopyArrowRotation* copy = nullptr;
};

TEST_F(CopyArrowRotationTest, TheFirstStepFindsTheCameraChildAndLaterStepsFollowIt) {
  const glm::quat unturned = follower->Rotation();
  fixture.Frame();
  EXPECT_EQ(copy->Arrow.Get(), pointer);
  EXPECT_GT(Closeness(follower->Rotation(), unturned), 1.0f - 1e-6f) << "nothing copied yet";

  fixture.Frame();
  EXPECT_GT(Closeness(follower->Rotation(), pointer->Rotation()), 1.0f - 1e-6f);

  camera->SetRotation(RotationFromEulerDegrees({0, -70, 0}));
  Engine().Time().SetTimeScale(0.0);
  fixture.Frame();
  fixture.Frame();
  // The camera has swung from 40 to -70 degrees, so a follower that stood still is now far below
  // the 0.99 limit.
  EXPECT_LT(Closeness(follower->Rotation(), pointer->Rotation()), 0.99f)
      << "no physics steps while frozen";
  Engine().Time().SetTimeScale(1.0);
  fixture.Frame();
  fixture.Frame();
  EXPECT_GT(Closeness(follower->Rotation(), pointer->Rotation()), 1.0f - 1e-6f);
}

TEST_F(CopyArrowRotationTest, AnAuthoredArrowIsCopiedFromTheFirstStep) {
  SceneObject& marker = Object("Marker");
  marker.SetRotation(RotationFromEulerDegrees({0, 0, 25}));
  // Set before any frame has run, so the first step already has something to copy.
  copy->Arrow = marker.Ref();
  fixture.Frame();
  EXPECT_GT(Closeness(follower->Rotation(), marker.Rotation()), 1.0f - 1e-6f);
}

}  // namespace
