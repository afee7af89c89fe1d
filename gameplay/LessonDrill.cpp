#include "gameplay/LessonDrill.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/InputState.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/CarController.h"

namespace {

constexpr float kStandstillKmh = 0.5f;
constexpr float kSteerCrawlKmh = 12.0f;  // steering is shown rolling slowly
constexpr float kHandbrakeKmh = 24.0f;   // speed gathered before the handbrake turn
constexpr float kSteerPerRadian = 2.0f;  // how hard it steers for a heading error
constexpr int kNitroTapFrames = 30;

}  // namespace

bool LessonDrill::Drive(engine::InputState& input, LessonAsk ask, const vehicle::CarController& car,
                        const std::optional<glm::vec3>& gate) {
  if (ask == LessonAsk::Nothing || ask == LessonAsk::ReachGate) {
    return false;
  }
  if (ask != ask_) {
    ask_ = ask;
    turning_ = false;
    frames_ = 0;
  }
  const Controls controls = For(ask, car, gate);
  input.SetAxis(engine::Axis::Throttle, controls.throttle);
  input.SetAxis(engine::Axis::Brake, controls.brake);
  input.SetAxis(engine::Axis::Steer, controls.steer);
  input.SetKey(engine::Key::Handbrake, controls.handbrake);
  tapsNitro_ = controls.nitro;
  ++frames_;
  holding_ = true;
  return true;
}

void LessonDrill::Release(engine::InputState& input) {
  if (!holding_) {
    return;
  }
  input.SetAxis(engine::Axis::Throttle, 0.0f);
  input.SetAxis(engine::Axis::Brake, 0.0f);
  input.SetAxis(engine::Axis::Steer, 0.0f);
  input.SetKey(engine::Key::Handbrake, false);
  holding_ = false;
  tapsNitro_ = false;
  ask_ = LessonAsk::Nothing;
}

LessonDrill::Controls LessonDrill::For(LessonAsk ask, const vehicle::CarController& car,
                                       const std::optional<glm::vec3>& gate) {
  const float speed = car.SpeedKmh();
  switch (ask) {
    case LessonAsk::Accelerate:
      return {1.0f, 0.0f, SteerTowards(car, gate), false};
    case LessonAsk::Steer:
      return {speed < kSteerCrawlKmh ? 0.5f : 0.0f, 0.0f, 1.0f, false};
    case LessonAsk::StopAndReverse:
      // Brakes while still rolling forward, then backs up straight.
      return speed > kStandstillKmh ? Controls{0.0f, 1.0f, 0.0f, false}
                                    : Controls{-1.0f, 0.0f, 0.0f, false};
    case LessonAsk::HandbrakeTurn:
      // Once up to speed it keeps turning on the handbrake until the slide is answered.
      turning_ = turning_ || speed >= kHandbrakeKmh;
      return turning_ ? Controls{0.0f, 0.0f, 1.0f, true}
                      : Controls{1.0f, 0.0f, SteerTowards(car, gate), false};
    case LessonAsk::Nitro:
      // Taps the key again now and then, should a tap come while no boost can start.
      return {1.0f, 0.0f, SteerTowards(car, gate), false, frames_ % kNitroTapFrames == 0};
    case LessonAsk::Nothing:
    case LessonAsk::Wait:
    case LessonAsk::ReachGate:
      break;
  }
  return {0.0f, 1.0f, 0.0f, false};
}

float LessonDrill::SteerTowards(const vehicle::CarController& car,
                                const std::optional<glm::vec3>& point) {
  if (!point) {
    return 0.0f;
  }
  const engine::SceneObject& body = car.Owner();
  glm::vec3 to = *point - body.Position();
  to.y = 0.0f;
  if (glm::length(to) < 1e-3f) {
    return 0.0f;
  }
  // The car faces its +Z with its right along +X.
  const glm::vec3 forward = body.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  const glm::vec3 right = body.Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
  const float error = std::atan2(glm::dot(to, right), glm::dot(to, forward));
  return std::clamp(error * kSteerPerRadian, -1.0f, 1.0f);
}
