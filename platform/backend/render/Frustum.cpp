#include "platform/backend/render/Frustum.h"

#include <glm/geometric.hpp>

namespace backend {

Frustum::Frustum(const glm::mat4& clip) {
  // Each plane is the last row of the transform plus or minus one of the others.
  const glm::mat4 rows = glm::transpose(clip);
  for (int axis = 0; axis < 3; ++axis) {
    planes_[2 * axis] = rows[3] + rows[axis];
    planes_[2 * axis + 1] = rows[3] - rows[axis];
  }
  for (glm::vec4& plane : planes_) {
    plane /= glm::length(glm::vec3(plane));
  }
}

bool Frustum::Sees(const glm::vec3& centre, float radius) const {
  for (const glm::vec4& plane : planes_) {
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
      return false;
    }
  }
  return true;
}

}  // namespace backend
