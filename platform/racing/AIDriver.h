// The racing kit's driver: drives the car controller on its object along a route (a rival
// racer), to destinations handed over one at a time (the player's autopilot) or after a chased
// object (the police), with look-ahead steering, a target speed that slows for sharp turns,
// overtaking of cars ahead, a reverse-and-retry when stuck and a car set back on its wheels
// when overturned. Plans and drives every physics step on game time; while the car's control
// is off, or the driver is switched off, it leaves the car alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/racing/DrivingPath.h"

namespace vehicle {
class CarController;
}

namespace racing {

class AIDriver : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // On: the driver takes the car, switching its playerInput off. Off: the inputs are released
  // and the car's playerInput is as it was when the driver took it.
  void SetDriving(bool on);
  bool IsDriving() const { return driving; }

  // The route driven when there is no destination (looping: laps; open: stops at its end), and
  // the road taken between destinations when it is shorter than driving straight there.
  void SetRoute(std::vector<glm::vec3> points, bool loop);
  // Drives to point, arrives within arriveRadius and holds there until the next is handed over.
  void SetDestination(const glm::vec3& point);
  // Back to the route, or holding still without one.
  void ClearDestination();
  bool HasDestination() const { return destination_.has_value(); }
  // True once the destination (or the end of an open route) is reached.
  bool HasArrived() const { return arrived_; }
  // Chases target while it lives; takes precedence over destination and route.
  void SetChaseTarget(engine::ObjectRef target);
  engine::SceneObject* ChaseTarget() const { return chaseTarget_.Get(); }

  // The speed the driver aimed for at the last physics step, km/h.
  float TargetSpeedKmh() const { return targetSpeedKmh_; }

  // Authored. The race manager adds a switched-off driver to the player's car (the autopilot)
  // and a driving one with the race's RivalSkill to each rival.
  bool driving = true;
  // Scales every target speed and the throttle; rivals sit a little below the autopilot's 1.
  float skill = 1.0f;
  float topSpeedKmh = 140.0f;
  float cornerGrip = 9.0f;       // sideways m/s² the driver trusts in a turn
  float brakeDecel = 8.0f;       // m/s² the driver plans its braking with
  float lookAheadMeters = 7.0f;  // at standstill; grows by lookAheadSeconds of travel
  float lookAheadSeconds = 0.6f;
  float arriveRadius = 3.0f;
  float arriveSpeedKmh = 25.0f;  // speed kept when rolling into a destination
  // Layers the cars looked out for are on (bit n: layer n): rivals and police on 8, the
  // player's cars on the default 0.
  int carLayers = (1 << 8) | (1 << 0);
  // When set, chases the first shown object with this tag once control is on ("Player").
  std::string chaseTag;

 protected:
  void OnPhysicsStep() override;

 private:
  struct Aim {
    glm::vec3 point{0.0f};
    float speedKmh = 0.0f;
  };
  struct CarAhead {
    float distance = 0.0f;
    const vehicle::CarController* car = nullptr;
  };
  struct Controls {
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
  };

  vehicle::CarController* Car() const;
  void TakeCar(vehicle::CarController& car);
  void Release(vehicle::CarController& car);
  std::optional<Aim> Plan(const vehicle::CarController& car);
  std::optional<Aim> PlanChase(const vehicle::CarController& car);
  void Replan();
  Aim FollowPath(const vehicle::CarController& car) const;
  float TurnLimitKmh(const vehicle::CarController& car, const glm::vec3& point) const;
  void AvoidCars(const vehicle::CarController& car, Aim& aim);
  std::optional<CarAhead> CarHit(const glm::vec3& direction, float reach) const;
  static float ForwardSpeedKmh(const vehicle::CarController& other, const glm::vec3& forward);
  void RightIfOverturned(const vehicle::CarController& car, const glm::vec3& towards);
  void Drive(vehicle::CarController& car, const std::optional<Aim>& aim);
  Controls OnCourse(float speedKmh, float headingError) const;
  void Hold(vehicle::CarController& car);
  void DetectStuck(float throttle, float speedKmh, float steer);

  DrivingPath route_;
  std::optional<glm::vec3> destination_;
  bool arrived_ = false;
  engine::ObjectRef chaseTarget_;
  DrivingPath path_;  // what is being driven now: the route, or the way to the destination
  bool replan_ = true;

  bool taken_ = false;
  bool carPlayerInput_ = false;
  float targetSpeedKmh_ = 0.0f;
  float searchSeconds_ = 0.0f;
  float stuckSeconds_ = 0.0f;
  float recoverSeconds_ = 0.0f;
  float recoverThrottle_ = 0.0f;
  float recoverSteer_ = 0.0f;
  bool turningRound_ = false;
  float overturnedSeconds_ = 0.0f;
  int overtakeSide_ = 0;
  float overtakeSeconds_ = 0.0f;
};

}  // namespace racing
