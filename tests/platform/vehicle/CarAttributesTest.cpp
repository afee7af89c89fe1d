// The garage's attribute bars against how the player's cars really drive: each car's Speed,
// Acceleration and Handling in the authored table assets/resources/Cars/CarAttributes follow
// from its top speed, its time from 0 to 100 km/h and the sideways grip it holds at full lock,
// measured on the controller; and the five cars differ the way the garage sells them: a light
// hatchback, a grippy coupe, a heavy pickup, an off-roader on soft springs, a fast sports car.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/platform/vehicle/CarTestKit.h"

namespace {

using cartest::CarController;
using cartest::SceneObject;

struct Measured {
  float topKmh = 0.0f;
  float toHundredSeconds = 0.0f;
  float gripMps2 = 0.0f;  // sideways acceleration held at full lock
};

struct Bars {
  int Speed = 0;
  int Acceleration = 0;
  int Handling = 0;
};

// The bars a measured car earns, 0 to 100: top speed from 100 to 200 km/h, 0 to 100 km/h from
// 9 to 4 seconds, grip from 8 to 14 m/s².
Bars Earned(const Measured& m) {
  auto bar = [](float share) {
    return static_cast<int>(std::lround(std::clamp(share, 0.0f, 1.0f) * 100.0f));
  };
  return {bar((m.topKmh - 100.0f) / 100.0f), bar((9.0f - m.toHundredSeconds) / 5.0f),
          bar((m.gripMps2 - 8.0f) / 6.0f)};
}

class CarAttributesTest : public cartest::CarTest {
 protected:
  // The car's figures on the ground: full throttle from a standstill, then a full-lock turn
  // held at 70 km/h.
  Measured Drive(const std::string& path) {
    Measured m;
    CarController& controller = ReadyCar(path, {0, 0.6f, -1950});
    controller.SetThrottle(1.0f);
    m.toHundredSeconds = RunUntil([&] { return controller.SpeedKmh() >= 100.0f; }, 20);
    Seconds(40);
    m.topKmh = controller.SpeedKmh();
    Engine().Remove(*car);

    CarController& turning = ReadyCar(path);
    constexpr float kCornerKmh = 70.0f;
    SpeedUpTo(turning, kCornerKmh);
    turning.SetSteer(1.0f);
    float sum = 0.0f;
    int samples = 0;
    int frame = 0;
    Cruise(turning, kCornerKmh, 5, [&] {
      // The last two seconds, once the turn has settled.
      if (++frame > 3 * cartest::kFramesPerSecond) {
        const float yaw = car->GetComponent<engine::Rigidbody>()->AngularVelocity().y;
        sum += std::abs(yaw) * turning.SpeedKmh() / 3.6f;
        ++samples;
      }
    });
    m.gripMps2 = sum / static_cast<float>(samples);
    Engine().Remove(*car);
    return m;
  }
};

TEST_F(CarAttributesTest, TheAttributeBarsAreWhatEachCarMeasuresOnTheRoad) {
  Ground();
  const nlohmann::json* table = Engine().Assets().LoadData("Cars/CarAttributes");
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->at("cars").size(), 5u);
  for (const nlohmann::json& entry : table->at("cars")) {
    const std::string path = entry.at("car").get<std::string>();
    SCOPED_TRACE(path);
    const Measured m = Drive(path);
    const Bars earned = Earned(m);
    RecordProperty(path + " top km/h", std::to_string(m.topKmh));
    RecordProperty(path + " 0-100 s", std::to_string(m.toHundredSeconds));
    RecordProperty(path + " grip m/s2", std::to_string(m.gripMps2));
    RecordProperty(path + " bars", std::to_string(earned.Speed) + " " +
                                       std::to_string(earned.Acceleration) + " " +
                                       std::to_string(earned.Handling));
    // A few points either way: the bars are authored, the figures move a little with tuning.
    EXPECT_NEAR(entry.at("Speed").get<int>(), earned.Speed, 4);
    EXPECT_NEAR(entry.at("Acceleration").get<int>(), earned.Acceleration, 4);
    EXPECT_NEAR(entry.at("Handling").get<int>(), earned.Handling, 4);
  }
}

TEST_F(CarAttributesTest, EachCarStandsOutAsTheGarageSellsIt) {
  struct Car {
    float mass = 0.0f;
    float grip = 0.0f;
    float stiffness = 0.0f;
    float topKmh = 0.0f;
  };
  std::vector<Car> cars;
  for (int index = 0; index < 5; ++index) {
    const SceneObject& shipped =
        PlaceCar("Cars/PlayerCar" + std::to_string(index), {10.0f * index, 0.6f, 0});
    const auto& controller = *shipped.GetComponent<CarController>();
    cars.push_back({shipped.GetComponent<engine::Rigidbody>()->mass, controller.frictionSlip,
                    controller.suspensionStiffness, controller.maxSpeedKmh});
  }
  auto most = [&cars](float Car::*field) {
    return std::max_element(cars.begin(), cars.end(),
                            [field](const Car& a, const Car& b) { return a.*field < b.*field; }) -
           cars.begin();
  };
  auto least = [&cars](float Car::*field) {
    return std::min_element(cars.begin(), cars.end(),
                            [field](const Car& a, const Car& b) { return a.*field < b.*field; }) -
           cars.begin();
  };
  EXPECT_EQ(least(&Car::mass), 0) << "the hatchback is the lightest";
  EXPECT_EQ(most(&Car::grip), 1) << "the coupe grips best";
  EXPECT_EQ(most(&Car::mass), 2) << "the pickup is the heaviest";
  EXPECT_EQ(least(&Car::stiffness), 3) << "the off-roader rides the softest springs";
  EXPECT_EQ(most(&Car::topKmh), 4) << "the sports car is the fastest";
}

}  // namespace
