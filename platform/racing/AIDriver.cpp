#include "platform/racing/AIDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/CarController.h"

namespace racing {

namespace {

constexpr float kStep = static_cast<float>(engine::GameTime::kPhysicsStepSeconds);
constexpr float kKmhPerMps = 3.6f;

// Steering, speed and stuck handling, in the units their names say.
constexpr float kFullLockRadians = 0.45f;  // heading error that asks for full lock
constexpr float kMinTurnSpeedKmh = 12.0f;  // a car must roll to turn at all
constexpr float kStuckSpeedKmh = 2.5f;
constexpr float kStuckSeconds = 1.2f;
constexpr float kRecoverSeconds = 1.3f;
constexpr float kTurnRoundRadians = 2.1f;  // aims further round than this are turned to in reverse
constexpr float kTurnedRadians = 1.0f;
constexpr float kReverseThrottle = 0.8f;
constexpr float kTurnRoundKmh = 15.0f;  // fastest backwards a car turning round goes
// Looking out for cars ahead: ray angles, reach and how far to pull out to pass.
constexpr float kSideRayRadians = 0.26f;
constexpr float kRayMeters = 7.0f;
constexpr float kRaySeconds = 1.1f;
constexpr float kPassOffsetMeters = 3.5f;  // beside the car ahead, to pass it
constexpr float kPassSeconds = 1.5f;       // held after the car ahead was last seen
constexpr float kFollowMeters = 4.0f;
constexpr float kFollowSeconds = 0.3f;
constexpr float kGapKmhPerMeter = 2.0f;
constexpr float kCoastKmh = 4.0f;
constexpr float kOverturnedSeconds = 2.5f;  // off its wheels this long: set upright
const glm::vec3 kRightingLift{0.0f, 0.5f, 0.0f};
const glm::vec3 kRayLift{0.0f, 0.8f, 0.0f};  // cars stand on their origin
// A chaser runs flat out until this close, then closes in on the target's own speed.
constexpr float kChaseCloseMeters = 25.0f;
constexpr float kChaseGainKmhPerMeter = 1.5f;
constexpr float kChaseSearchSeconds = 0.5f;

// Heading error to the point, positive towards the car's +x side (where a positive steer
// turns it), in radians.
float HeadingError(const glm::vec3& forward, const glm::vec3& toPoint) {
  const glm::vec3 f = Flat(forward);
  const glm::vec3 t = Flat(toPoint);
  return std::atan2(f.z * t.x - f.x * t.z, glm::dot(f, t));
}

glm::vec3 RotateFlat(const glm::vec3& v, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c + v.z * s, 0.0f, -v.x * s + v.z * c};
}

}  // namespace

const engine::ComponentType& AIDriver::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<AIDriver>("AIDriver")
          .Field("driving", &AIDriver::driving)
          .Field("skill", &AIDriver::skill)
          .Field("topSpeedKmh", &AIDriver::topSpeedKmh)
          .Field("cornerGrip", &AIDriver::cornerGrip)
          .Field("brakeDecel", &AIDriver::brakeDecel)
          .Field("lookAheadMeters", &AIDriver::lookAheadMeters)
          .Field("lookAheadSeconds", &AIDriver::lookAheadSeconds)
          .Field("arriveRadius", &AIDriver::arriveRadius)
          .Field("arriveSpeedKmh", &AIDriver::arriveSpeedKmh)
          .Field("carLayers", &AIDriver::carLayers)
          .Field("chaseTag", &AIDriver::chaseTag)
          .Operation("SetDriving", &AIDriver::SetDriving);
  return type;
}

void AIDriver::SetDriving(bool on) {
  if (on == driving) {
    return;
  }
  driving = on;
  replan_ = true;
  if (vehicle::CarController* car = Car()) {
    if (on) {
      TakeCar(*car);
    } else {
      Release(*car);
    }
  }
}

void AIDriver::SetRoute(std::vector<glm::vec3> points, bool loop) {
  route_ = DrivingPath(std::move(points), loop);
  replan_ = true;
}

void AIDriver::SetDestination(const glm::vec3& point) {
  destination_ = point;
  arrived_ = false;
  replan_ = true;
}

void AIDriver::ClearDestination() {
  destination_.reset();
  arrived_ = false;
  replan_ = true;
}

void AIDriver::SetChaseTarget(engine::ObjectRef target) {
  chaseTarget_ = std::move(target);
}

vehicle::CarController* AIDriver::Car() const {
  return Owner().GetComponent<vehicle::CarController>();
}

void AIDriver::TakeCar(vehicle::CarController& car) {
  if (!taken_) {
    taken_ = true;
    carPlayerInput_ = car.playerInput;
    car.playerInput = false;
  }
}

void AIDriver::Release(vehicle::CarController& car) {
  car.SetThrottle(0.0f);
  car.SetBrake(0.0f);
  car.SetSteer(0.0f);
  car.SetHandbrake(false);
  if (taken_) {
    taken_ = false;
    car.playerInput = carPlayerInput_;
  }
  targetSpeedKmh_ = 0.0f;
}

void AIDriver::OnPhysicsStep() {
  vehicle::CarController* car = Car();
  if (car == nullptr || !driving) {
    return;
  }
  TakeCar(*car);
  if (!car->HasControl()) {
    stuckSeconds_ = 0.0f;
    recoverSeconds_ = 0.0f;
    turningRound_ = false;
    targetSpeedKmh_ = 0.0f;
    return;
  }
  std::optional<Aim> aim = Plan(*car);
  if (aim) {
    AvoidCars(*car, *aim);
    RightIfOverturned(*car, aim->point);
  }
  Drive(*car, aim);
}

void AIDriver::RightIfOverturned(const vehicle::CarController& car, const glm::vec3& towards) {
  overturnedSeconds_ = car.IsGrounded() ? 0.0f : overturnedSeconds_ + kStep;
  auto* body = Owner().GetComponent<engine::Rigidbody>();
  if (overturnedSeconds_ < kOverturnedSeconds || body == nullptr) {
    return;
  }
  // On its side or roof after a crash: set back on its wheels where it lies, facing the aim.
  overturnedSeconds_ = 0.0f;
  const glm::vec3 position = Owner().Position();
  glm::vec3 heading = Flat(towards - position);
  if (glm::length(heading) < 1e-3f) {
    heading = {0.0f, 0.0f, 1.0f};
  }
  body->Teleport(position + kRightingLift,
                 glm::angleAxis(std::atan2(heading.x, heading.z), glm::vec3(0.0f, 1.0f, 0.0f)));
}

std::optional<AIDriver::Aim> AIDriver::Plan(const vehicle::CarController& car) {
  if (!chaseTag.empty() || chaseTarget_) {
    return PlanChase(car);
  }
  if (replan_) {
    Replan();
  }
  if (arrived_ || path_.IsEmpty()) {
    return std::nullopt;
  }
  const glm::vec3 position = Owner().Position();
  path_.Locate(position);
  // A destination, or the end of an open route, is reached once the car is close to it.
  if ((destination_ || path_.OnLastSegment()) &&
      FlatDistance(position, path_.End()) <= arriveRadius) {
    arrived_ = true;
    return std::nullopt;
  }
  return FollowPath(car);
}

std::optional<AIDriver::Aim> AIDriver::PlanChase(const vehicle::CarController& car) {
  if (!chaseTarget_ && !chaseTag.empty()) {
    // Looked up now and then, so a target that appears after the chase starts is found.
    searchSeconds_ -= kStep;
    if (searchSeconds_ <= 0.0f) {
      searchSeconds_ = kChaseSearchSeconds;
      if (engine::SceneObject* found = GetEngine().FindWithTag(chaseTag)) {
        chaseTarget_ = found->Ref();
      }
    }
  }
  engine::SceneObject* target = chaseTarget_.Get();
  if (target == nullptr || target == &Owner()) {
    return std::nullopt;
  }
  const float distance = FlatDistance(Owner().Position(), target->Position());
  float speedKmh = topSpeedKmh;
  if (distance < kChaseCloseMeters) {
    const auto* targetCar = target->GetComponent<vehicle::CarController>();
    const float targetKmh = targetCar != nullptr ? std::abs(targetCar->SpeedKmh()) : 0.0f;
    speedKmh = std::min(topSpeedKmh, targetKmh + kChaseGainKmhPerMeter * distance);
  }
  return Aim{target->Position(), std::min(speedKmh, TurnLimitKmh(car, target->Position()))};
}

void AIDriver::Replan() {
  replan_ = false;
  arrived_ = false;
  path_ = destination_ ? route_.WayBetween(Owner().Position(), *destination_) : route_;
}

AIDriver::Aim AIDriver::FollowPath(const vehicle::CarController& car) const {
  const float speedMps = std::abs(car.SpeedKmh()) / kKmhPerMps;
  const float lookAhead = lookAheadMeters + lookAheadSeconds * speedMps;
  const float topMps = topSpeedKmh / kKmhPerMps;
  DrivingPath::Cornering cornering;
  cornering.grip = cornerGrip;
  cornering.decel = brakeDecel;
  cornering.horizon = topMps * topMps / (2.0f * brakeDecel) + lookAhead;
  cornering.endSpeed = destination_ ? arriveSpeedKmh / kKmhPerMps : 0.0f;
  const float limitKmh = path_.SpeedLimit(lookAhead, cornering) * kKmhPerMps;
  const glm::vec3 point = path_.Ahead(lookAhead);
  return {point, std::min({topSpeedKmh, limitKmh, TurnLimitKmh(car, point)})};
}

float AIDriver::TurnLimitKmh(const vehicle::CarController& car, const glm::vec3& point) const {
  // The arc from the car through the point (pure pursuit) sets how fast it can be driven.
  const glm::vec3 toPoint = point - Owner().Position();
  const float error = std::abs(HeadingError(car.Forward(), toPoint));
  if (error >= 0.5f * std::numbers::pi_v<float>) {
    return kMinTurnSpeedKmh;
  }
  const float radius = glm::length(Flat(toPoint)) / (2.0f * std::max(std::sin(error), 1e-3f));
  return std::max(kMinTurnSpeedKmh, std::sqrt(cornerGrip * radius) * kKmhPerMps);
}

void AIDriver::AvoidCars(const vehicle::CarController& car, Aim& aim) {
  overtakeSeconds_ -= kStep;
  if (overtakeSeconds_ <= 0.0f) {
    overtakeSide_ = 0;
  }
  const float speedMps = std::max(car.SpeedKmh(), 0.0f) / kKmhPerMps;
  const float reach = kRayMeters + kRaySeconds * speedMps;
  const glm::vec3 forward = glm::normalize(Flat(car.Forward()));
  // Three rays: a little to the left, straight ahead and a little to the right.
  std::optional<CarAhead> hits[3];
  for (int i = 0; i < 3; ++i) {
    hits[i] = CarHit(RotateFlat(forward, static_cast<float>(i - 1) * kSideRayRadians), reach);
  }
  if (const std::optional<CarAhead>& ahead = hits[1]) {
    if (overtakeSide_ == 0) {
      // Pass on the freer side; with both alike, on the inside of the way ahead.
      const float leftFree = hits[0] ? hits[0]->distance : reach;
      const float rightFree = hits[2] ? hits[2]->distance : reach;
      const float turn = HeadingError(forward, aim.point - Owner().Position());
      overtakeSide_ =
          rightFree == leftFree ? (turn >= 0.0f ? 1 : -1) : (rightFree > leftFree ? 1 : -1);
    }
    overtakeSeconds_ = kPassSeconds;
    // Another car on the passing side: fall in behind at the pace of the one ahead.
    const std::optional<CarAhead>& passing = hits[overtakeSide_ + 1];
    const float gap = ahead->distance - (kFollowMeters + kFollowSeconds * speedMps);
    if (passing && passing->car != ahead->car && gap < 0.0f) {
      aim.speedKmh = std::min(aim.speedKmh, std::max(0.0f, ForwardSpeedKmh(*ahead->car, forward) +
                                                               kGapKmhPerMeter * gap));
    }
  }
  if (overtakeSide_ != 0) {
    const float quarterTurn = 0.5f * std::numbers::pi_v<float>;
    aim.point +=
        RotateFlat(forward, static_cast<float>(overtakeSide_) * quarterTurn) * kPassOffsetMeters;
  }
}

std::optional<AIDriver::CarAhead> AIDriver::CarHit(const glm::vec3& direction, float reach) const {
  const auto hit = GetEngine().Physics().RayCast(Owner().Position() + kRayLift, direction, reach,
                                                 static_cast<std::uint32_t>(carLayers));
  if (!hit) {
    return std::nullopt;
  }
  // The collider may sit on a part of the car; walls, ground and zones are no cars.
  for (const engine::SceneObject* o = hit->object; o != nullptr; o = o->Parent()) {
    if (o == &Owner() || o == chaseTarget_.Get()) {
      return std::nullopt;
    }
    if (const auto* car = o->GetComponent<vehicle::CarController>()) {
      return CarAhead{hit->distance, car};
    }
  }
  return std::nullopt;
}

float AIDriver::ForwardSpeedKmh(const vehicle::CarController& other, const glm::vec3& forward) {
  return std::max(0.0f,
                  other.SpeedKmh() * glm::dot(glm::normalize(Flat(other.Forward())), forward));
}

void AIDriver::Drive(vehicle::CarController& car, const std::optional<Aim>& aim) {
  if (!aim) {
    Hold(car);
    return;
  }
  const float speedKmh = car.SpeedKmh();
  const float error = HeadingError(car.Forward(), aim->point - Owner().Position());
  targetSpeedKmh_ = skill * aim->speedKmh;
  // An aim behind the car is turned to in reverse, as a three-point turn fits any road.
  if (std::abs(error) > kTurnRoundRadians) {
    turningRound_ = true;
  } else if (std::abs(error) < kTurnedRadians) {
    turningRound_ = false;
  }
  Controls controls;
  if (recoverSeconds_ > 0.0f) {
    recoverSeconds_ -= kStep;
    controls = {recoverThrottle_, 0.0f, recoverSteer_};
  } else if (turningRound_ && speedKmh < -kTurnRoundKmh) {
    controls.brake = 1.0f;  // spun round and sliding backwards: stop before turning
  } else if (turningRound_) {
    // Backing with opposite lock swings the nose round.
    controls = {-kReverseThrottle, 0.0f, error > 0.0f ? -1.0f : 1.0f};
  } else {
    controls = OnCourse(speedKmh, error);
  }
  car.SetThrottle(controls.throttle);
  car.SetBrake(controls.brake);
  car.SetSteer(controls.steer);
  car.SetHandbrake(false);
  if (recoverSeconds_ <= 0.0f) {
    DetectStuck(controls.throttle, speedKmh, controls.steer);
  }
}

AIDriver::Controls AIDriver::OnCourse(float speedKmh, float headingError) const {
  Controls controls;
  controls.steer = std::clamp(headingError / kFullLockRadians, -1.0f, 1.0f);
  const float speedError = targetSpeedKmh_ - speedKmh;
  if (speedError >= 0.0f) {
    // A less skilled driver is also gentler on the pedal.
    controls.throttle = std::clamp(0.25f + 0.08f * speedError, 0.0f, std::min(skill, 1.0f));
  } else if (speedError < -kCoastKmh) {
    controls.brake = std::clamp(-0.1f * speedError, 0.2f, 1.0f);
  }
  return controls;
}

void AIDriver::Hold(vehicle::CarController& car) {
  targetSpeedKmh_ = 0.0f;
  stuckSeconds_ = 0.0f;
  recoverSeconds_ = 0.0f;
  turningRound_ = false;
  car.SetThrottle(0.0f);
  car.SetBrake(1.0f);
  car.SetSteer(0.0f);
}

void AIDriver::DetectStuck(float throttle, float speedKmh, float steer) {
  if (std::abs(throttle) > 0.3f && std::abs(speedKmh) < kStuckSpeedKmh) {
    stuckSeconds_ += kStep;
  } else {
    stuckSeconds_ = 0.0f;
  }
  if (stuckSeconds_ > kStuckSeconds) {
    // Against a wall or a car: drive the other way with the wheels turned the other way,
    // which points the nose round, then try again.
    stuckSeconds_ = 0.0f;
    recoverSeconds_ = kRecoverSeconds;
    recoverThrottle_ = throttle > 0.0f ? -1.0f : 1.0f;
    recoverSteer_ = steer >= 0.0f ? -1.0f : 1.0f;
  }
}

}  // namespace racing
