// A flat test ground, walls and ramps built in code, the shipped cars placed on them, and the
// measures the vehicle tests take of a car (heading, roll, uprightness). Frames run on the
// hand-driven clock at 60 a second.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/GameComponents.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/racing/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "tests/fixtures/EngineFixture.h"

namespace cartest {

using engine::SceneObject;
using vehicle::CarController;

inline constexpr int kFramesPerSecond = 60;
inline constexpr const char* kShippedCars[] = {
    "Cars/PlayerCar0", "Cars/PlayerCar1", "Cars/PlayerCar2", "Cars/PlayerCar3",
    "Cars/PlayerCar4", "Cars/RivalCar",   "Cars/PoliceCar"};

inline glm::quat Heading(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

inline glm::quat Tilt(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}

// Positive when the car's right side (+X) has dropped.
inline float RollDegrees(const SceneObject& car) {
  const glm::vec3 right = car.Rotation() * glm::vec3(1, 0, 0);
  return glm::degrees(std::asin(std::clamp(-right.y, -1.0f, 1.0f)));
}

// Positive to the right of +Z.
inline float HeadingDegrees(const SceneObject& car) {
  const glm::vec3 forward = car.Rotation() * glm::vec3(0, 0, 1);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

inline float Upright(const SceneObject& car) {
  return (car.Rotation() * glm::vec3(0, 1, 0)).y;
}

// A point in the car's own frame.
inline glm::vec3 InCar(const SceneObject& car, const glm::vec3& world) {
  return glm::inverse(car.Rotation()) * (world - car.Position());
}

class CarTest : public ::testing::Test {
 protected:
  // Every type the shipped car templates may carry, as the game registers them.
  CarTest() { RegisterGameComponents(fixture.Registry()); }

  engine::Engine& Engine() { return fixture.Engine(); }

  // A static box; its size is set before the collider is shown.
  SceneObject& Block(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                     const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    SceneObject& block = Engine().CreateObject(name);
    block.SetPosition(position);
    block.SetRotation(rotation);
    auto collider = std::make_unique<engine::Collider>();
    collider->size = size;
    block.AddComponent(std::move(collider));
    return block;
  }
  // Flat ground 400 m wide, running 2 km each way along Z.
  void Ground() { Block("Ground", {0, -0.5f, 0}, {400, 1, 4000}); }

  SceneObject& PlaceCar(std::string_view path, const glm::vec3& position, float heading = 0) {
    const engine::Template* source = Engine().Assets().LoadTemplate(path);
    EXPECT_NE(source, nullptr) << path;
    return *Engine().Instantiate(*source, nullptr,
                                 engine::Engine::Placement{position, Heading(heading)});
  }
  // A car on the ground, settled on its springs, with its control on.
  CarController& ReadyCar(std::string_view path, const glm::vec3& position = {0, 0.6f, -500}) {
    car = &PlaceCar(path, position);
    // The police car's own driver would hold it still with nobody to chase: the test drives.
    if (auto* driver = car->GetComponent<racing::AIDriver>()) {
      driver->SetDriving(false);
    }
    CarController& controller = *car->GetComponent<CarController>();
    controller.SetControl(true);
    Seconds(1.5f);
    return controller;
  }

  void Seconds(float seconds) { fixture.Frames(static_cast<int>(seconds * kFramesPerSecond)); }
  // Runs frames until done() or the limit; returns the game seconds it took.
  float RunUntil(const std::function<bool()>& done, float limitSeconds) {
    int frame = 0;
    for (; frame < static_cast<int>(limitSeconds * kFramesPerSecond) && !done(); ++frame) {
      fixture.Frame();
    }
    return static_cast<float>(frame) / kFramesPerSecond;
  }
  void SpeedUpTo(CarController& controller, float kmh) {
    controller.SetThrottle(1.0f);
    RunUntil([&] { return controller.SpeedKmh() >= kmh; }, 30);
    controller.SetThrottle(0.0f);
  }
  // Holds the speed with the throttle for the given time, calling each() after every frame.
  void Cruise(CarController& controller, float kmh, float seconds,
              const std::function<void()>& each) {
    for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond); ++frame) {
      controller.SetThrottle(std::clamp(0.2f * (kmh - controller.SpeedKmh()), 0.0f, 1.0f));
      fixture.Frame();
      each();
    }
  }

  EngineFixture fixture{MD_ASSETS_DIR};
  SceneObject* car = nullptr;
};

}  // namespace cartest
