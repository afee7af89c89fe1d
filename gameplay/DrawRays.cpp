/*
 * Casts three rays from one raised origin every frame, logs each object hit and passes it to
 * SwitchOff, which acts only on objects with an OFFArrow. The arrow's own running flag makes the
 * switch-off happen once, so several rays and frames may meet the same arrow.
 */
#include "gameplay/DrawRays.h"

#include <cstdint>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

// A positive angle turns +Z towards +X: 90 degrees takes (0, 0, 1) to (1, 0, 0). The height part
// of the direction is unchanged, so the side rays keep the car's pitch.
glm::vec3 Turned(const glm::vec3& direction, float degrees) {
  return glm::angleAxis(glm::radians(degrees), kUp) * direction;
}

}  // namespace

const engine::ComponentType& DrawRays::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<DrawRays>("DrawRays")
          .Field("viewDistance", &DrawRays::viewDistance)
          .Field("fieldOfViewAngle", &DrawRays::fieldOfViewAngle)
          .Field("targetLayer", &DrawRays::targetLayer)
          .Field("raycastHeight", &DrawRays::raycastHeight);
  return type;
}

glm::vec3 DrawRays::FrontDirection() const {
  return Owner().Rotation() * kForward;
}

glm::vec3 DrawRays::LeftDirection() const {
  // For an unturned object and 60 degrees this is -30 degrees, about (-0.5, 0, 0.87).
  return Turned(FrontDirection(), -fieldOfViewAngle / 2.0f);
}

glm::vec3 DrawRays::RightDirection() const {
  return Turned(FrontDirection(), fieldOfViewAngle / 2.0f);
}

void DrawRays::OnUpdate() {
  const glm::vec3 origin = Owner().Position() + raycastHeight * kUp;
  Cast(origin, LeftDirection(), "Object detected on the left: ");
  Cast(origin, RightDirection(), "Object detected on the right: ");
  Cast(origin, FrontDirection(), "Object detected in front: ");
}

void DrawRays::Cast(const glm::vec3& origin, const glm::vec3& direction, std::string_view label) {
  const auto hit = GetEngine().Physics().RayCast(origin, direction, viewDistance,
                                                 static_cast<std::uint32_t>(targetLayer));
  if (!hit) {
    return;
  }
  engine::LogInfo(std::string(label) + hit->object->Name());
  SwitchOff(*hit->object);
}

void DrawRays::SwitchOff(engine::SceneObject& hit) {
  auto* arrow = hit.GetComponent<OFFArrow>();
  if (arrow == nullptr) {
    return;
  }
  // Written at every arrow hit, also for one already running, so the last ray to hit an arrow in a
  // frame decides it.
  ToOff = engine::ComponentRef<OFFArrow>(hit.Ref(), arrow);
  if (!arrow->running) {
    arrow->Offarrow();
    arrow->running = true;
  }
}
