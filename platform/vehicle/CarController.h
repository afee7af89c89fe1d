// The car controller: a Bullet ray-cast vehicle on its object's rigid body and collider (the
// chassis), driven by throttle, brake, steering and handbrake, with a control switch, and four
// wheel models (children named "WheelFL", "WheelFR", "WheelRL", "WheelRR") that follow the
// simulated wheels. Inputs are applied every physics step; a car whose control is switched
// off ignores its inputs and holds still.
#pragma once

#include <array>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

class btRaycastVehicle;
class btVehicleRaycaster;

namespace vehicle {

class CarController : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  CarController();
  ~CarController() override;

  // Throttle -1 (full reverse) to 1, brake 0 to 1, steer -1 (full left) to 1 (full right).
  void SetThrottle(float value);
  void SetBrake(float value);
  void SetSteer(float value);
  void SetHandbrake(bool on) { handbrake_ = on; }
  // The control switch (a police car waits with it off until a chase starts).
  void SetControl(bool on) { control = on; }
  bool HasControl() const { return control; }

  // Signed speed along the car's forward axis.
  float SpeedKmh() const;
  glm::vec3 Forward() const;
  // True while at least two wheels touch the ground.
  bool IsGrounded() const;

  // Authored tuning (per car).
  float maxMotorForce = 2600.0f;  // newtons at each driven wheel, full throttle
  float maxBrakeForce = 120.0f;   // brake impulse per wheel
  float maxSteerDegrees = 32.0f;  // at low speed; less at high speed
  float maxSpeedKmh = 150.0f;     // the motor stops pushing beyond this
  float wheelRadius = 0.38f;
  float wheelWidth = 0.25f;
  float suspensionRestLength = 0.35f;
  float suspensionStiffness = 30.0f;
  float dampingRelaxation = 2.3f;
  float dampingCompression = 4.4f;
  float frictionSlip = 2.4f;
  float rollInfluence = 0.05f;
  bool control = true;
  // Takes throttle, brake, steer and handbrake from the engine's input state every step.
  bool playerInput = false;

 protected:
  void OnShow() override;
  void OnHide() override;
  void OnPhysicsStep() override;
  void OnUpdate() override;

 private:
  void Build();
  void ApplyInputs();
  void PlaceWheelModels();

  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::array<engine::ObjectRef, 4> wheelModels_;
  float throttle_ = 0.0f;
  float brake_ = 0.0f;
  float steer_ = 0.0f;
  float steerAngle_ = 0.0f;  // smoothed towards the asked steering
  bool handbrake_ = false;
  bool registered_ = false;
};

}  // namespace vehicle
