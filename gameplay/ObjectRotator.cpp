#include "gameplay/ObjectRotator.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

const engine::ComponentType& ObjectRotator::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<ObjectRotator>("ObjectRotator")
          .Field("RotateAxis", &ObjectRotator::RotateAxis)
          .Field("RotarSpeed", &ObjectRotator::RotarSpeed);
  return type;
}

void ObjectRotator::OnUpdate() {
  const float delta = static_cast<float>(GetEngine().Time().Delta().value);
  if (S < kSettleSeconds) {
    S += delta;
    OriginalRotate = EulerDegreesOf(Owner().Rotation());
    return;
  }
  // fmod keeps the dividend's sign: a negative spin runs from 0 towards -360 and wraps to 0.
  rotateDegree = std::fmod(rotateDegree + RotarSpeed * delta, 360.0f);
  Owner().LocalTransform().localRotation = engine::RotationFromEulerDegrees(SpunAngles());
}

glm::vec3 ObjectRotator::SpunAngles() const {
  glm::vec3 angles = OriginalRotate;
  switch (RotateAxis) {
    case Axis::Y:
      angles.y = rotateDegree;
      break;
    case Axis::Z:
      angles.z = rotateDegree;
      break;
    default:
      angles.x = rotateDegree;
      break;
  }
  return angles;
}

glm::vec3 EulerDegreesOf(const glm::quat& rotation) {
  // m[column][row] of Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(rotation);
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sinX);
  if (std::abs(sinX) > 0.9999f) {
    // Looking straight up or down: y and z turn about the same axis; z takes none of it.
    return glm::degrees(glm::vec3(x, std::atan2(-m[0][2], m[0][0]), 0.0f));
  }
  return glm::degrees(glm::vec3(x, std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])));
}
