// Placement of a scene object: local position, rotation and scale relative to its parent.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Transform {
  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  glm::mat4 LocalMatrix() const;
};

// Rotation from Euler angles in degrees, as authored data writes them: rolled about z first,
// then pitched about x, then turned about y.
glm::quat RotationFromEulerDegrees(const glm::vec3& degrees);

}  // namespace engine
