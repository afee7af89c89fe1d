/*
 * Keeps a reference to the tagged car and moves the camera a share of the way to a point behind
 * it. OnUpdate picks the share and Place applies it to the position, then aims the camera from
 * where it ended up, so the car stays in view while the camera lags.
 */
#include "gameplay/ChaseCamera.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"

const engine::ComponentType& ChaseCamera::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<ChaseCamera>("ChaseCamera")
          .Field("distance", &ChaseCamera::distance)
          .Field("height", &ChaseCamera::height)
          .Field("lookHeight", &ChaseCamera::lookHeight)
          .Field("follow", &ChaseCamera::follow);
  return type;
}

void ChaseCamera::Place(const engine::SceneObject& car, float blend) {
  const glm::vec3 carPosition = car.Position();
  glm::vec3 back = car.Rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
  // Flattened so that the car's pitch does not raise or lower the camera. A car pointing straight
  // up or down leaves almost no length to normalise, hence the fixed direction.
  back.y = 0.0f;
  back = glm::length(back) > 1e-3f ? glm::normalize(back) : glm::vec3(0.0f, 0.0f, -1.0f);
  const glm::vec3 wanted = carPosition + back * distance + glm::vec3(0.0f, height, 0.0f);
  const glm::vec3 position = Owner().Position() + (wanted - Owner().Position()) * blend;
  Owner().SetPosition(position);
  const glm::vec3 look = carPosition + glm::vec3(0.0f, lookHeight, 0.0f) - position;
  if (glm::length(look) > 1e-3f) {
    // The camera looks along its +Z.
    Owner().SetRotation(glm::quatLookAtLH(glm::normalize(look), glm::vec3(0.0f, 1.0f, 0.0f)));
  }
}

void ChaseCamera::OnUpdate() {
  if (!target_ || !target_->ActiveInHierarchy()) {
    // A hidden car is dropped, and the search repeats each frame until a tagged object is found.
    target_ = engine::ObjectRef();
    if (engine::SceneObject* car = GetEngine().FindWithTag("Player")) {
      target_ = car->Ref();
      placed_ = false;
    }
  }
  if (!target_) {
    return;
  }
  // With follow at 5, a frame of 0.02 s covers 1 - exp(-0.1), about 9.5 % of the way; two of them
  // leave exp(-0.2), as one frame of 0.04 s does.
  const float dt = static_cast<float>(GetEngine().Time().Delta().value);
  // Snaps into place on the first frame with a car, then eases frame-rate independently.
  Place(*target_.Get(), placed_ ? 1.0f - std::exp(-follow * dt) : 1.0f);
  placed_ = true;
}
