// Conversions between the engine's vectors and rotations and Bullet's.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const glm::quat& q) {
  // Bullet's constructor takes w last.
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  // The glm constructor takes w first. Mixing up the two orders would still compile but turn
  // objects wrongly: no rotation is (0, 0, 0, 1) there and (1, 0, 0, 0) here.
  return {q.w(), q.x(), q.y(), q.z()};
}
// Carries no scale; Collider works that into its shapes.
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace engine
