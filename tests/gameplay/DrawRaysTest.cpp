// The car's proximity rays: three rays of viewDistance at raycastHeight (left, right, front, in
// that order) over targetLayer only, logging what they meet and switching each arrow off once.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/DrawRays.h"
#include "gameplay/OFFArrow.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "tests/gameplay/LevelTestKit.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;

// The same number serves as a box's layer and, shifted, as a bit of the ray mask: layer 5 becomes
// mask 32, and a box on layer 6 falls outside it.
constexpr int kArrowLayer = 5;

class DrawRaysTest : public LevelTest {
 protected:
  DrawRaysTest() {
    car = &Object("Car");
    rays = &car->AddComponent<DrawRays>();
    rays->targetLayer = 1 << kArrowLayer;
  }
  // A post on the arrow layer at distance and bearing (degrees, positive to the car's right)
  // from the car's ray origin.
  SceneObject& Post(const std::string& name, float distance, float bearing,
                    glm::vec3 size = glm::vec3(0.5f), int layer = kArrowLayer) {
    // Bearing 0 points along the car's +z. A distance of 8 at 30 degrees gives x = 4 and z = 6.93,
    // which the car's rotation then turns; the ray height is added unturned.
    const float b = glm::radians(bearing);
    const glm::vec3 at = car->Position() + glm::vec3(0, rays->raycastHeight, 0) +
                         car->Rotation() * (distance * glm::vec3(std::sin(b), 0, std::cos(b)));
    return Box(name, at, size, true, 0.0f, layer);
  }
  OFFArrow& ArrowOn(SceneObject& object) { return object.AddComponent<OFFArrow>(); }

  SceneObject* car = nullptr;
  DrawRays* rays = nullptr;
};

TEST_F(DrawRaysTest, AnArrowAheadIsSwitchedOffOnceAndGoneSixRealSecondsAfterTheFirstHit) {
  SceneObject& post = Post("Arrow", 8.0f, 0.0f);
  OFFArrow& arrow = ArrowOn(post);
  engine::ScopedLogCapture log;
  fixture.Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Object detected in front: Arrow"));
  EXPECT_TRUE(arrow.running);
  EXPECT_EQ(rays->ToOff.Get(), &arrow);

  Engine().Time().SetTimeScale(0.0);
  Wait(5.9);
  EXPECT_TRUE(post.ActiveSelf());
  // More than 300 lines in 5.9 seconds can only come from repeated casts while the time scale is
  // 0.
  EXPECT_GT(log.Count(LogLevel::Info, "Object detected in front: Arrow"), 300)
      << "the rays go on meeting it, paused or not";
  // This brings the total to 6.05 seconds after the first hit. Had a later hit restarted the wait,
  // the post would still be active here.
  Wait(0.15);
  EXPECT_FALSE(post.ActiveSelf()) << "counted from the first hit, not a later one";
}

TEST_F(DrawRaysTest, AnArrowAlreadyRunningIsOnlyLogged) {
  OFFArrow& arrow = ArrowOn(Post("Arrow", 5.0f, 0.0f));
  arrow.running = true;
  // Longer than the six seconds a switched-off arrow lasts, so a wait started by the rays would
  // have removed it by now.
  Wait(7.0);
  EXPECT_TRUE(arrow.Owner().ActiveSelf());
  EXPECT_EQ(rays->ToOff.Get(), &arrow);
}

TEST_F(DrawRaysTest, TheSideRaysLeaveAtHalfTheFieldOfViewEitherSide) {
  struct Case {
    float fieldOfView;
    float yaw;  // the car's own turn, degrees
  };
  // The turned cases prove that the side rays follow the car's heading and not the world axes; 90
  // degrees of view puts them 45 degrees to either side.
  for (const Case& c : {Case{60, 0}, Case{60, 90}, Case{90, -30}}) {
    SCOPED_TRACE(testing::Message() << c.fieldOfView << " degrees, car turned " << c.yaw);
    car->SetRotation(engine::RotationFromEulerDegrees({0, c.yaw, 0}));
    rays->fieldOfViewAngle = c.fieldOfView;
    SceneObject& left = Post("LeftPost", 8.0f, -c.fieldOfView / 2);
    SceneObject& right = Post("RightPost", 8.0f, c.fieldOfView / 2);
    engine::ScopedLogCapture log;
    fixture.Frame();
    // Comparing the whole log also fixes the order, left before right, and shows that the front
    // ray passes between the posts.
    EXPECT_EQ(log.Lines(), (std::vector<engine::LogLine>{
                               {LogLevel::Info, "Object detected on the left: LeftPost"},
                               {LogLevel::Info, "Object detected on the right: RightPost"}}));
    // The next case turns the car and places new posts, so the old ones must not remain to be met.
    Engine().Remove(left);
    Engine().Remove(right);
  }
}

TEST_F(DrawRaysTest, TheLeftRayLeansToTheCarsMinusXSide) {
  const glm::vec3 left = rays->LeftDirection();
  // With the default 60 degrees of view the left ray leans 30 degrees: sin 30 is 0.5 and cos 30 is
  // 0.866.
  EXPECT_NEAR(left.x, -0.5f, 1e-5f);
  EXPECT_NEAR(left.z, std::sqrt(3.0f) / 2, 1e-5f);
  EXPECT_NEAR(rays->RightDirection().x, 0.5f, 1e-5f);
}

TEST_F(DrawRaysTest, AWideArrowMetByTwoRaysIsSwitchedOffOnce) {
  // At z = 6 the left ray is at x = -3.5 and the front ray at x = 0, and this one box lies across
  // both.
  SceneObject& wide = Box("Wide", {-2, 1, 6}, {6, 1, 1}, true, 0.0f, kArrowLayer);
  OFFArrow& arrow = ArrowOn(wide);
  engine::ScopedLogCapture log;
  fixture.Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Object detected on the left: Wide"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Object detected in front: Wide"));
  EXPECT_TRUE(arrow.running);
  Wait(6.05);
  EXPECT_FALSE(wide.ActiveSelf());
}

TEST_F(DrawRaysTest, ObjectsOutOfReachOffTheLayerOrBelowTheRaysAreNotMet) {
  // Each of these three misses on one count alone. Low, for instance, stands at about 30 degrees
  // to the left, right under the left ray, and only its height keeps it from being met.
  Post("Far", 10.5f, 0.0f);
  Post("OtherLayer", 4.0f, 30.0f, glm::vec3(0.5f), kArrowLayer + 1);
  Box("Low", {-4, 0, 7}, glm::vec3(0.5f), true, 0.0f, kArrowLayer);
  engine::ScopedLogCapture log;
  fixture.Frame();
  EXPECT_TRUE(log.Lines().empty());
  // The same capture now gets a line, so the empty log above was not for want of working rays.
  // Together the posts at 9.5 and 10.5 bracket the reach.
  Post("Near", 9.5f, 0.0f);
  fixture.Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Object detected in front: Near"));
}

}  // namespace
