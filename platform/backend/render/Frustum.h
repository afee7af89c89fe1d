// The volume a clip-space transform sees (a camera's view, the sun's shadow map), for skipping
// what falls outside it before the GPU ever gets it.
#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace backend {

class Frustum {
 public:
  // clip maps the world to OpenGL clip space (x, y and z from -w to w).
  explicit Frustum(const glm::mat4& clip);

  // False only when the sphere lies wholly outside; a sphere across an edge counts as seen.
  bool Sees(const glm::vec3& centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_{};  // inside where dot(xyz, point) + w >= 0, xyz unit length
};

}  // namespace backend
