/*
 * Turns the lesson's open message number into an ask each frame, tests it against the car or the
 * nitro count, and hands the number to GameTutorial::ShowInstruction once the test holds. That
 * number drops to 0 in the pause after an answer, and each change of it resets the progress kept
 * in steerHeld_, stopped_ and nitroHeld_. Asked reads the lesson alone, so it has an answer before
 * a car is found.
 */
#include "tutorials/CarWatcher.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/Dunrik_InventoryManager.h"
#include "core/GameManager.h"
#include "core/Items.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/CarController.h"

namespace {

// Rolling, for a steering angle to count as steering.
constexpr float kRollingKmh = 3.0f;
// Moving, for the angle between where the car heads and where it goes to count as a slide.
constexpr float kSlidingKmh = 8.0f;

}  // namespace

const engine::ComponentType& CarWatcher::StaticType() {
  static const engine::ComponentType type = engine::ComponentType::Define<CarWatcher>("CarWatcher")
                                                .RequiredField("lesson", &CarWatcher::lesson)
                                                .RequiredField("asks", &CarWatcher::asks)
                                                .Field("gate", &CarWatcher::gate)
                                                .Field("speedKmh", &CarWatcher::speedKmh)
                                                .Field("steerDegrees", &CarWatcher::steerDegrees)
                                                .Field("steerSeconds", &CarWatcher::steerSeconds)
                                                .Field("stopKmh", &CarWatcher::stopKmh)
                                                .Field("reverseKmh", &CarWatcher::reverseKmh)
                                                .Field("slideDegrees", &CarWatcher::slideDegrees);
  return type;
}

void CarWatcher::OnStart() {
  GameManager::Instance().RegisterLesson(*this);
}

void CarWatcher::OnRemove() {
  GameManager::Instance().UnregisterLesson(*this);
}

// Message 2 reads asks[1]. Number 0 (no message open) or one past the list gives Wait; Nothing
// means the lesson is absent or over.
LessonAsk CarWatcher::Asked() const {
  const GameTutorial* tutorial = lesson.Get();
  if (tutorial == nullptr || tutorial->Finished()) {
    return LessonAsk::Nothing;
  }
  const int expected = tutorial->Expected();
  if (expected < 1 || expected > static_cast<int>(asks.size())) {
    return LessonAsk::Wait;
  }
  return asks[static_cast<std::size_t>(expected - 1)];
}

std::optional<glm::vec3> CarWatcher::GatePoint() const {
  if (const engine::SceneObject* object = gate.Get()) {
    return object->Position();
  }
  return std::nullopt;
}

vehicle::CarController* CarWatcher::Car() {
  if (!car_) {
    engine::SceneObject* object = GetEngine().FindWithTag("Player");
    auto* controller = object != nullptr ? object->GetComponent<vehicle::CarController>() : nullptr;
    if (controller != nullptr) {
      car_ = engine::ComponentRef<vehicle::CarController>(object->Ref(), controller);
    }
  }
  return car_.Get();
}

void CarWatcher::OnUpdate() {
  const LessonAsk ask = Asked();
  // Done before the return below, so the gate follows the message even on a frozen clock or
  // without a car.
  engine::SetShown(gate, ask == LessonAsk::ReachGate);
  GameTutorial* tutorial = lesson.Get();
  vehicle::CarController* car = Car();
  // A frozen clock (the pause menu) takes no answers: the car stands still then.
  if (tutorial == nullptr || car == nullptr || GetEngine().Time().Delta().value <= 0.0) {
    return;
  }
  const int expected = tutorial->Expected();
  // The nitro count is taken at this change because a spend is measured against what was held when
  // the message came up.
  if (expected != watched_) {
    watched_ = expected;
    steerHeld_ = 0.0f;
    stopped_ = false;
    nitroHeld_ = NitroHeld();
  }
  if (expected > 0 && Answers(ask, *car)) {
    tutorial->ShowInstruction(expected);
  }
}

bool CarWatcher::Answers(LessonAsk ask, const vehicle::CarController& car) {
  const float speed = car.SpeedKmh();
  switch (ask) {
    case LessonAsk::Accelerate:
      return speed >= speedKmh;
    case LessonAsk::Steer: {
      const bool steering = std::fabs(car.SteerAngle()) >= glm::radians(steerDegrees) &&
                            std::fabs(speed) >= kRollingKmh;
      // One frame below the angle or the rolling speed sets the sum back to 0: at 0.02 s a frame,
      // 0.6 s takes about 30 frames in a row.
      steerHeld_ =
          steering ? steerHeld_ + static_cast<float>(GetEngine().Time().Delta().value) : 0.0f;
      return steerHeld_ >= steerSeconds;
    }
    case LessonAsk::StopAndReverse:
      // The stop is remembered across frames: 0.5 km/h sets stopped_, and a later -4.2 km/h then
      // passes the -4 limit.
      stopped_ = stopped_ || std::fabs(speed) < stopKmh;
      return stopped_ && speed <= -reverseKmh;
    case LessonAsk::HandbrakeTurn:
      return car.HandbrakeOn() && SlipDegrees(car) >= slideDegrees;
    case LessonAsk::Nitro:
      // With 2 held at first, 1 left answers. A missing inventory or item counts as 0, which
      // answers at once.
      return nitroHeld_ == 0 || NitroHeld() < nitroHeld_;
    case LessonAsk::Nothing:
    case LessonAsk::Wait:
    case LessonAsk::ReachGate:
      break;
  }
  return false;
}

int CarWatcher::NitroHeld() const {
  const Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance();
  const InventoryItem* nitro =
      inventory != nullptr ? inventory->FindItem(engine::NameOf(Items::nitro)) : nullptr;
  return nitro != nullptr ? nitro->Amount : 0;
}

float CarWatcher::SlipDegrees(const vehicle::CarController& car) const {
  const auto* body = car.Owner().GetComponent<engine::Rigidbody>();
  glm::vec3 forward = car.Forward();
  forward.y = 0.0f;
  // A heading that is almost vertical has no flat length left to normalize.
  if (body == nullptr || glm::length(forward) < 1e-4f || std::fabs(car.SpeedKmh()) < kSlidingKmh) {
    return 0.0f;
  }
  forward = glm::normalize(forward);
  glm::vec3 velocity = body->Velocity();
  velocity.y = 0.0f;
  // Splits the ground velocity into a part along the heading and a part across it: 10 along and 2
  // across give about 11.3 degrees, over the default 8. Dropping the sign of along keeps the
  // result within 0 to 90, so reversing straight reads as 0.
  const float along = glm::dot(velocity, forward);
  const float sideways = glm::length(velocity - forward * along);
  return glm::degrees(std::atan2(sideways, std::fabs(along)));
}
