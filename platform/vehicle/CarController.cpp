#include "platform/vehicle/CarController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/ComponentType.h"

namespace vehicle {

const engine::ComponentType& CarController::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<CarController>("CarController")
          .Field("maxMotorForce", &CarController::maxMotorForce)
          .Field("maxBrakeForce", &CarController::maxBrakeForce)
          .Field("maxSteerDegrees", &CarController::maxSteerDegrees)
          .Field("maxSpeedKmh", &CarController::maxSpeedKmh)
          .Field("wheelRadius", &CarController::wheelRadius)
          .Field("wheelWidth", &CarController::wheelWidth)
          .Field("suspensionRestLength", &CarController::suspensionRestLength)
          .Field("suspensionStiffness", &CarController::suspensionStiffness)
          .Field("dampingRelaxation", &CarController::dampingRelaxation)
          .Field("dampingCompression", &CarController::dampingCompression)
          .Field("frictionSlip", &CarController::frictionSlip)
          .Field("rollInfluence", &CarController::rollInfluence)
          .Field("control", &CarController::control)
          .Field("playerInput", &CarController::playerInput)
          .Operation("SetControl", &CarController::SetControl);
  return type;
}

CarController::CarController() = default;

CarController::~CarController() = default;

void CarController::SetThrottle(float value) {
  throttle_ = std::clamp(value, -1.0f, 1.0f);
}

void CarController::SetBrake(float value) {
  brake_ = std::clamp(value, 0.0f, 1.0f);
}

void CarController::SetSteer(float value) {
  steer_ = std::clamp(value, -1.0f, 1.0f);
}

}  // namespace vehicle
