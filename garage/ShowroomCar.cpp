/*
 * Copies a car template under a holder and turns the copy into a still exhibit. PlaceShowroomCar
 * first makes sure the copy has a controller and a body, since the later steps read both, and
 * removes it again if either is absent. It then turns off simulation, driving and sound at start,
 * and lets RestOnSprings set the wheels and the height from the controller's and body's values.
 */
#include "garage/ShowroomCar.h"

#include <algorithm>
#include <limits>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/RaceStatistics.h"
#include "platform/vehicle/CarController.h"

namespace {

constexpr float kGravity = 9.81f;
constexpr std::string_view kWheelSets = "Wheel Models";

// Undoes the car's world placement, so the holder's position and turn do not affect the
// measurements. The w of 1 makes the translation count.
glm::vec3 InCarSpace(const engine::SceneObject& car, const engine::SceneObject& part) {
  return glm::vec3(glm::inverse(car.WorldMatrix()) * glm::vec4(part.Position(), 1.0f));
}

// The simulated springs push with stiffness × compression × the car's mass, so an axle that
// carries a share of the weight on its two wheels sinks by share × g / (2 × stiffness). Every
// set's wheels rise by their axle's sag, and the car stands with its lowest tyre on the holder.
void RestOnSprings(engine::SceneObject& car, const vehicle::CarController& controller,
                   const engine::Rigidbody& body) {
  // Axle positions are read from the first set, so the car is left as copied when that set lacks
  // enough wheels.
  engine::SceneObject* sets = car.FindChild(kWheelSets);
  if (sets == nullptr || sets->ChildCount() == 0 ||
      sets->Child(0)->ChildCount() < vehicle::CarController::kWheelCount) {
    return;
  }
  const engine::SceneObject& first = *sets->Child(0);
  const float frontZ = InCarSpace(car, *first.Child(0)).z;
  const float rearZ = InCarSpace(car, *first.Child(2)).z;
  // Lever rule: with axles at z 1.25 and -1.25 and the centre of mass at 0.25, the front carries
  // 1.5 / 2.5 = 0.6 of the weight. Axles that coincide or are reversed get an even split, which
  // avoids a division by zero.
  const float front = frontZ > rearZ
                          ? std::clamp((body.centerOfMass.z - rearZ) / (frontZ - rearZ), 0.0f, 1.0f)
                          : 0.5f;
  // At stiffness 50 this is 0.0981, so a front share of 0.6 sags by about 0.059. The floor of 1
  // keeps a zero stiffness from dividing.
  const float perShare = kGravity / (2.0f * std::max(controller.suspensionStiffness, 1.0f));
  float lowest = std::numeric_limits<float>::max();
  for (std::size_t s = 0; s < sets->ChildCount(); ++s) {
    engine::SceneObject& set = *sets->Child(s);
    for (std::size_t w = 0; w < set.ChildCount() && w < vehicle::CarController::kWheelCount; ++w) {
      // Children 0 and 1 are the front wheels, the following ones the rear.
      const float sag = perShare * (w < 2 ? front : 1.0f - front);
      engine::SceneObject& wheel = *set.Child(w);
      wheel.LocalTransform().localPosition.y += sag;
      // Measured after the raise, and from the first set alone, which therefore fixes the height
      // for all sets.
      if (s == 0) {
        lowest = std::min(lowest, InCarSpace(car, wheel).y - controller.wheelRadius);
      }
    }
  }
  // A lowest point of -0.3 lifts the car by 0.3.
  car.LocalTransform().localPosition.y -= lowest;
}

}  // namespace

engine::SceneObject* PlaceShowroomCar(engine::Engine& engine, const engine::Template& car,
                                      engine::SceneObject& holder) {
  engine::SceneObject* copy = engine.Instantiate(car, &holder);
  if (copy == nullptr) {
    engine::LogError("The garage cannot show the car of '" + holder.Path() + "'");
    return nullptr;
  }
  auto* controller = copy->GetComponent<vehicle::CarController>();
  auto* body = copy->GetComponent<engine::Rigidbody>();
  if (controller == nullptr || body == nullptr) {
    engine::LogError("The garage's car '" + copy->Path() + "' has no car controller or body");
    engine.Remove(*copy);
    return nullptr;
  }
  body->isKinematic = true;
  controller->control = false;
  controller->playerInput = false;
  for (const auto& component : copy->Components()) {
    if (auto* source = dynamic_cast<engine::AudioSource*>(component.get())) {
      source->playOnAwake = false;
    }
  }
  if (auto* statistics = copy->GetComponent<racing::RaceStatistics>()) {
    statistics->isPlayerselection = true;
  }
  RestOnSprings(*copy, *controller, *body);
  return copy;
}
