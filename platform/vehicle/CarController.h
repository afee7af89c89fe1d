// The car controller: a Bullet ray-cast vehicle on its object's rigid body and collider (the
// chassis), driven by throttle, brake, steering and handbrake, with a control switch, and four
// wheel models that follow the simulated wheels. Inputs are applied every physics step and the
// wheel models placed every frame; a car whose control is switched off ignores its inputs and
// brakes to a standstill.
//
// Wheel models: a car with a child named "Wheel Models" carries wheel sets, its children, each of
// four wheel models (front-left, front-right, rear-left, rear-right, in that order); the wheels
// move the set shown when the vehicle is built, or the one UseWheelSet shows. A car without it
// moves its descendants named "WheelFL", "WheelFR", "WheelRL", "WheelRR".
//
// Axes: the car faces its object's +Z, +X is its right and +Y its up. A wheel model's authored
// position is where its wheel centre sits with the spring unloaded; the suspension is attached
// suspensionRestLength above it (the places of the set shown when the vehicle is built are
// kept; every set shares them). A wheel model's axle is its own X axis. The vehicle is built the
// first time the object is shown with its rigid body and kept for the object's life; it takes part
// in the physics world only while shown.
//
// Looks: when the car is created it calls SetTyres(true) before its vehicle is built, so a car
// created in a level wears the chosen car's saved paint (a car never painted, the paint its model
// is authored with) and drives on its saved wheel set. The roles it reads (CarRoles) are its race
// statistics', the saved choices the game's installed CarCustomisation; a car with neither keeps
// its authored looks.
#pragma once

#include <array>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/vehicle/CarCustomisation.h"
#include "platform/vehicle/TunnelGuard.h"

class btRaycastVehicle;
class btRigidBody;

namespace vehicle {

class CarRaycaster;

class CarController : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  CarController();
  ~CarController() override;

  // Throttle -1 (full reverse) to 1, brake 0 to 1, steer -1 (full left) to 1 (full right);
  // values are clamped and held until set again; a non-finite value is ignored. Reverse throttle
  // brakes first while the car still rolls forward. With the throttle released the car slows
  // at least as its tyres' rolling resistance and engineBrakeForce slow it. Steer is a share of
  // SteerLimit at the current speed; the front wheels follow it at SteerRate. With no drive asked
  // below 2 km/h the car parks: full brake.
  void SetThrottle(float value);
  void SetBrake(float value);
  void SetSteer(float value);
  // Locks the rear wheels and loosens their grip, so the tail swings out in a turn.
  void SetHandbrake(bool on) { handbrake_ = on; }
  bool HandbrakeOn() const { return handbrake_; }
  // The control switch (a police car waits with it off until a chase starts).
  void SetControl(bool on) { control = on; }
  bool HasControl() const { return control; }

  // Signed speed along the car's forward axis; 0 without a rigid body.
  float SpeedKmh() const;
  glm::vec3 Forward() const;
  // True while at least two wheels touch the ground.
  bool IsGrounded() const;

  // Wheels in the order front-left, front-right, rear-left, rear-right.
  static constexpr int kWheelCount = 4;
  // The model a wheel moves; empty when the car has none for it.
  engine::SceneObject* WheelModel(int wheel) const;
  // The new model keeps its pose of now as its rest pose; a model it replaces goes back to
  // its own.
  void SetWheelModel(int wheel, engine::SceneObject* model);

  // The children of "Wheel Models"; 0 when the car has none.
  int WheelSetCount() const;
  // The set whose wheels move; -1 when they are no set's.
  int ShownWheelSet() const;
  // Shows set index and hides the others, and moves set index's wheels from now on. False,
  // changing nothing, when the car has no such set or it holds fewer than four wheel models.
  bool UseWheelSet(int index);

  // All four components 0: SetColor's arguments when a car that ignores them is given none.
  static constexpr engine::Color kNoColor{0.0f, 0.0f, 0.0f, 0.0f};
  // Paints the car's paint (its roles' MainMat: "_Color", "_EmissionColor",
  // "_ReflectionGlossiness"): a garage display car with C, E and Shiness, any other car with the
  // chosen car's saved paint whatever the arguments. A car without roles or paint is left alone.
  void SetColor(const engine::Color& C = kNoColor, const engine::Color& E = kNoColor,
                float Shiness = 0.0f);
  // Any car but a garage display car takes the chosen car's saved paint; a car driven by the
  // player shows one set of its "Wheel Models" and moves it: the chosen car's saved set when
  // Gameplay, else the one on show in the garage. A set the car does not have gives set 0, with
  // a warning naming the car.
  void SetTyres(bool Gameplay);
  // The car's "Wheel Models", once SetTyres has found it.
  engine::ObjectRef TyresParent;

  // The front wheels' steering angle now, radians; positive turns right.
  float SteerAngle() const { return steerAngle_; }
  // The widest steering angle at this speed, radians: maxSteerDegrees when slow, narrowing
  // above about 25 km/h to the angle whose turn asks for steerGrip of sideways acceleration.
  float SteerLimit(float speedKmh) const;
  // How fast the front wheels turn into a steer at this speed, radians per second: at a pace
  // that tightens the car's turn (its rate of yaw) by at most about 2.5 rad/s every second, so a
  // key pressed at town speeds swings the nose round gradually; quicker when crawling, never
  // above 2.2 rad/s. They straighten at 2.2 rad/s at any speed.
  float SteerRate(float speedKmh) const;

  // Authored tuning (per car).
  float maxMotorForce = 5600.0f;   // newtons at the driven wheels together, full throttle
  float maxBrakeForce = 11000.0f;  // newtons at all four wheels together, full brake
  float maxSteerDegrees = 32.0f;   // at low speed; less at high speed
  float maxSpeedKmh = 150.0f;      // the motor's pull fades with the square of speed to 0 here
  // Newtons at the driven wheels while the throttle is released, when slow: the engine turning
  // over against its compression, as a car in gear slows when the driver lifts off. Strongest
  // in the low gears, it fades to half at maxSpeedKmh.
  float engineBrakeForce = 2000.0f;
  float reverseSpeedKmh = 30.0f;
  bool fourWheelDrive = false;  // otherwise the rear wheels drive
  // The lock narrows with speed so that full steering asks for about this sideways
  // acceleration, m/s², a little more than the tyres give: full lock at speed understeers
  // gently instead of spinning the car.
  float steerGrip = 13.0f;
  float wheelRadius = 0.34f;
  float wheelWidth = 0.24f;
  float suspensionRestLength = 0.3f;
  // Spring and dampers per unit of chassis mass, as Bullet takes them.
  float suspensionStiffness = 32.0f;
  float dampingRelaxation = 2.6f;
  float dampingCompression = 4.0f;
  float frictionSlip = 1.3f;    // tyre grip, about the sideways friction coefficient
  float rollInfluence = 0.08f;  // 0: cornering forces act at the centre of mass, 1: at the road
  float antiRoll = 9000.0f;     // newtons per metre of difference in an axle's spring travel
  float downforce = 0.9f;       // newtons per (m/s)² of speed
  float handbrakeGrip = 0.55f;  // share of rear grip left while the handbrake is on
  bool control = true;
  // Takes throttle, brake, steer and handbrake from the engine's input state every step, and
  // claims the driving input (InputState::ClaimDriving) on every frame it can drive.
  bool playerInput = false;

 protected:
  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;
  void OnPhysicsStep() override;
  void OnUpdate() override;

 private:
  struct WheelMount {
    engine::ObjectRef model;
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};  // relative to the car's rotation
    // The model's own placement when it was taken, to put it back when it is let go.
    glm::vec3 takenPosition{0.0f};
    glm::quat takenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  bool Build();
  engine::SceneObject* WheelSets() const;
  // index when the car has that set, else 0 with a warning.
  int CheckedWheelSet(int index) const;
  void FindWheelModels();
  glm::vec3 WheelCentre(int wheel, const btRigidBody& chassis) const;
  void Register();
  void ReadPlayerInput();
  void ApplyInputs();
  void Steer(float speedKmh);
  void Drive(float motorForce, float brake, float speedKmh);
  // Newtons a coasting wheel resists rolling with: its share of the rolling resistance, and of
  // the engine's braking when it is driven.
  float CoastForce(bool driven, float speedKmh) const;
  void PlaceWheelModels();

  std::unique_ptr<CarRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::array<WheelMount, kWheelCount> wheelModels_;
  float wheelbase_ = 2.5f;  // metres between the axles, from the built wheels
  TunnelGuard tunnelGuard_;
  float mass_ = 1.0f;
  float throttle_ = 0.0f;
  float brake_ = 0.0f;
  float steer_ = 0.0f;
  float steerAngle_ = 0.0f;  // smoothed towards the asked steering
  bool handbrake_ = false;
  bool registered_ = false;
  // Its paint as its template authors it, taken when the car is created, before it is dressed.
  CarCustomisation::Paint factoryPaint_;
};

}  // namespace vehicle
