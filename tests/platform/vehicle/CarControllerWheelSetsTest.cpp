// The car controller's wheel sets on the "Wheel Models" child: the set shown when the car is
// built is the one its wheels move, UseWheelSet shows another and moves it from where the
// wheels are, the set let go returns to its authored place, and a set that is not there or is
// short of wheels changes nothing.
#include <gtest/gtest.h>

#include <array>

#include <glm/geometric.hpp>

#include "tests/platform/vehicle/CarTestKit.h"

namespace {

using cartest::CarController;
using cartest::InCar;
using cartest::SceneObject;
using CarControllerWheelSetsTest = cartest::CarTest;

// The child is dereferenced unchecked, so this is for cars that have "Wheel Models".
SceneObject& Sets(const SceneObject& car) {
  return *car.FindChild("Wheel Models");
}

// Which sets are shown, in order.
std::vector<bool> Shown(const SceneObject& car) {
  std::vector<bool> shown;
  for (std::size_t i = 0; i < Sets(car).ChildCount(); ++i) {
    // ActiveSelf is the set's own flag, so the result tells which set is chosen and not whether
    // the car around it is visible.
    shown.push_back(Sets(car).Child(i)->ActiveSelf());
  }
  return shown;
}

TEST_F(CarControllerWheelSetsTest, TheShownSetFollowsTheWheelsAndAnotherTakesOverWhereTheyAre) {
  Ground();
  // A copy not yet run shows where the template puts the first set's wheels.
  const SceneObject& untouched = PlaceCar("Cars/PlayerCar0", {30, 0.6f, -500});
  // These are copies, taken before any frame has run. ReadyCar below runs frames for this car too,
  // and its wheels may then leave their authored places.
  std::array<engine::Transform, CarController::kWheelCount> authored;
  for (int wheel = 0; wheel < CarController::kWheelCount; ++wheel) {
    authored[wheel] =
        Sets(untouched).Child(0)->Child(static_cast<std::size_t>(wheel))->LocalTransform();
  }
  CarController& controller = ReadyCar("Cars/PlayerCar0");
  ASSERT_GE(controller.WheelSetCount(), 4);
  EXPECT_EQ(controller.ShownWheelSet(), 0);
  // Shown has one entry per child, so this comparison also requires exactly four sets, which is
  // stricter than the count above.
  EXPECT_EQ(Shown(*car), std::vector<bool>({true, false, false, false}));
  SceneObject& first = *Sets(*car).Child(0);
  for (int wheel = 0; wheel < CarController::kWheelCount; ++wheel) {
    EXPECT_EQ(controller.WheelModel(wheel), first.Child(static_cast<std::size_t>(wheel)));
  }
  // Rolling and steering take the wheels away from their authored pose. Without that, the later
  // check that the released set returned to it would prove little.
  controller.SetThrottle(0.4f);
  controller.SetSteer(0.5f);
  Seconds(2);
  std::array<glm::vec3, CarController::kWheelCount> rolling;
  for (int wheel = 0; wheel < CarController::kWheelCount; ++wheel) {
    rolling[wheel] = controller.WheelModel(wheel)->Position();
  }

  // No frame runs between recording the wheel positions and the checks below, so UseWheelSet
  // itself has to place the new set and put the old one back.
  ASSERT_TRUE(controller.UseWheelSet(2));
  EXPECT_EQ(controller.ShownWheelSet(), 2);
  EXPECT_EQ(Shown(*car), std::vector<bool>({false, false, true, false}));
  SceneObject& third = *Sets(*car).Child(2);
  for (int wheel = 0; wheel < CarController::kWheelCount; ++wheel) {
    SCOPED_TRACE(wheel);
    EXPECT_EQ(controller.WheelModel(wheel), third.Child(static_cast<std::size_t>(wheel)));
    EXPECT_LT(glm::distance(controller.WheelModel(wheel)->Position(), rolling[wheel]), 1e-4f)
        << "put on the simulated wheel at once";
    const engine::Transform& released =
        first.Child(static_cast<std::size_t>(wheel))->LocalTransform();
    EXPECT_EQ(released.localPosition, authored[wheel].localPosition) << "back where authored";
    EXPECT_EQ(released.localRotation, authored[wheel].localRotation);
  }
  const glm::vec3 before = controller.WheelModel(3)->Position();
  Seconds(1);
  // The wheel must move through the world here and stay within 3 m of the car's origin below.
  // Together these rule out a set that stands still and one that drifts off.
  EXPECT_GT(glm::distance(controller.WheelModel(3)->Position(), before), 0.5f)
      << "the new set rolls with the car";
  EXPECT_LT(glm::length(InCar(*car, controller.WheelModel(3)->Position())), 3.0f);
}

// The added set holds a single wheel. It is counted by WheelSetCount all the same, so being within
// the count is not enough for a set to be usable.
TEST_F(CarControllerWheelSetsTest, ASetThatIsNotThereOrLacksWheelsChangesNothing) {
  Ground();
  CarController& controller = ReadyCar("Cars/PlayerCar0");
  SceneObject& short_of_wheels = Engine().CreateObject("Spare", &Sets(*car));
  Engine().CreateObject("WheelFL", &short_of_wheels);
  // The spare was added last, so it has the highest index. With the template's four sets that is
  // 4, and the loop tries -1, 4 and 5: below the range, short of wheels, and past the end.
  const int shortSet = controller.WheelSetCount() - 1;
  // This is taken after the spare was added, so that its entry is part of the comparison.
  const std::vector<bool> before = Shown(*car);
  for (const int index : {-1, shortSet, shortSet + 1}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(controller.UseWheelSet(index));
    EXPECT_EQ(controller.ShownWheelSet(), 0);
    EXPECT_EQ(Shown(*car), before);
  }
  EXPECT_EQ(controller.WheelModel(0), Sets(*car).Child(0)->Child(0));
}

TEST_F(CarControllerWheelSetsTest, ACarBuiltWithALaterSetShownMovesThatSet) {
  Ground();
  SceneObject& built = Engine().CreateObject("Set car");
  built.SetActive(false);  // shown once whole, so the collider never registers as static
  built.SetPosition({0, 1.0f, 0});
  built.AddComponent<engine::Collider>().size = {1.8f, 1.0f, 4.0f};
  built.AddComponent<engine::Rigidbody>().mass = 1200.0f;
  CarController& controller = built.AddComponent<CarController>();
  // The sets are added after the controller but before the car is shown, so the controller has to
  // look for them later than its own creation.
  SceneObject& sets = Engine().CreateObject("Wheel Models", &built);
  for (int set = 0; set < 2; ++set) {
    SceneObject& wheels = Engine().CreateObject("Set" + std::to_string(set), &sets);
    wheels.SetActive(set == 1);
    // The order is front left, front right, rear left, rear right. It matters because wheel n is
    // matched to child n, and the shared name "Wheel" could not tell them apart.
    for (const glm::vec3& at : {glm::vec3(-0.8f, -0.3f, 1.3f), glm::vec3(0.8f, -0.3f, 1.3f),
                                glm::vec3(-0.8f, -0.3f, -1.3f), glm::vec3(0.8f, -0.3f, -1.3f)}) {
      // SetPosition takes a world position, hence the car's own position is added: the wheels end
      // up at y = 0.7 under a car at y = 1.
      Engine().CreateObject("Wheel", &wheels).SetPosition(built.Position() + at);
    }
  }
  built.SetActive(true);
  Seconds(2);
  EXPECT_TRUE(controller.IsGrounded());
  EXPECT_EQ(controller.ShownWheelSet(), 1);
  EXPECT_EQ(controller.WheelModel(3), sets.Child(1)->Child(3));
  controller.SetThrottle(1.0f);
  Seconds(3);
  EXPECT_GT(controller.SpeedKmh(), 20.0f);
  EXPECT_LT(glm::length(InCar(built, controller.WheelModel(3)->Position())), 3.0f);
}

}  // namespace
