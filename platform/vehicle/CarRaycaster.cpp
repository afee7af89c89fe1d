/*
 * Casts a segment through the physics world in two stages: the broadphase gathers the objects
 * whose bounds the ray crosses, then each candidate is tested on its own and the smallest fraction
 * along the segment wins. CastAt tries CastShape's box arithmetic first and, if that meets a shape
 * it cannot handle, drops the partial answer and runs Bullet's test on the whole object. Both ways
 * give fractions from 0 at the start to 1 at the end, so their hits compare directly.
 */
#include "platform/vehicle/CarRaycaster.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vehicle {
namespace {

// The objects whose bounds the ray crosses, as the broadphase finds them.
struct Candidates : btBroadphaseRayCallback {
  // Fills in the inverse direction, signs and length that the broadphase reads while it walks its
  // tree. The two ends must differ, or there is no direction to normalise.
  Candidates(const btVector3& from, const btVector3& to) {
    const btVector3 direction = (to - from).normalized();
    for (int axis = 0; axis < 3; ++axis) {
      m_rayDirectionInverse[axis] =
          direction[axis] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[axis];
      m_signs[axis] = m_rayDirectionInverse[axis] < 0.0f;
    }
    // The unit direction dotted with the whole segment is the segment's length, which limits the
    // walk to the part before its end.
    m_lambda_max = direction.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

  std::vector<btCollisionObject*> objects;
};

// Slab test of the segment against a box centred on the origin, in the box's own frame. A
// segment that starts inside the box does not meet it, as with Bullet's own ray tests.
std::optional<float> SegmentBox(const btVector3& from, const btVector3& delta,
                                const btVector3& half, btVector3& normal) {
  // enter and leave bound the stretch of the segment inside the slabs seen so far. With from -3,
  // delta 10 and half 1 on one axis, near is 0.2 and far is 0.4, so the box is entered a fifth of
  // the way along.
  float enter = 0.0f;
  float leave = 1.0f;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    // A segment parallel to these two faces never crosses them: it misses when it lies outside the
    // slab, otherwise this axis sets no limit.
    if (std::abs(delta[axis]) < 1e-9f) {
      if (std::abs(from[axis]) > half[axis]) {
        return std::nullopt;
      }
      continue;
    }
    float near = (-half[axis] - from[axis]) / delta[axis];
    float far = (half[axis] - from[axis]) / delta[axis];
    if (near > far) {
      std::swap(near, far);
    }
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    leave = std::min(leave, far);
    if (enter > leave) {
      return std::nullopt;
    }
  }
  // No axis raised enter above 0, so the segment starts inside the box or on its surface.
  if (enterAxis < 0) {
    return std::nullopt;
  }
  normal = btVector3(0, 0, 0);
  // The normal belongs to the face crossed last on the way in and points against the travel along
  // that axis.
  normal[enterAxis] = delta[enterAxis] > 0.0f ? -1.0f : 1.0f;
  return enter;
}

}  // namespace

CarRaycaster::CarRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
    : world_(world), chassis_(chassis) {}

void* CarRaycaster::castRay(const btVector3& from, const btVector3& to,
                            btVehicleRaycasterResult& result) {
  Candidates candidates(from, to);
  world_.getBroadphase()->rayTest(from, to, candidates);
  btCollisionObject* closest = nullptr;
  Hit best;
  for (btCollisionObject* object : candidates.objects) {
    if (object == &chassis_ || !object->hasContactResponse()) {
      continue;
    }
    const std::optional<Hit> hit = CastAt(from, to, *object);
    // best starts at fraction 1, so the first hit must lie before the end of the segment and later
    // ones must be closer still.
    if (hit && hit->fraction < best.fraction) {
      best = *hit;
      closest = object;
    }
  }
  if (closest == nullptr) {
    return nullptr;
  }
  result.m_distFraction = best.fraction;
  result.m_hitNormalInWorld = best.normal;
  result.m_hitPointInWorld = from.lerp(to, best.fraction);
  return closest;
}

std::optional<CarRaycaster::Hit> CarRaycaster::CastAt(const btVector3& from, const btVector3& to,
                                                      btCollisionObject& object) const {
  bool exact = true;
  std::optional<Hit> hit =
      CastShape(from, to, *object.getCollisionShape(), object.getWorldTransform(), exact);
  if (exact) {
    return hit;
  }
  btCollisionWorld::ClosestRayResultCallback callback(from, to);
  callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  btTransform start;
  start.setIdentity();
  start.setOrigin(from);
  btTransform end = start;
  end.setOrigin(to);
  btCollisionWorld::rayTestSingle(start, end, &object, object.getCollisionShape(),
                                  object.getWorldTransform(), callback);
  if (!callback.hasHit()) {
    return std::nullopt;
  }
  return Hit{callback.m_closestHitFraction, callback.m_hitNormalWorld.normalized()};
}

std::optional<CarRaycaster::Hit> CarRaycaster::CastShape(const btVector3& from, const btVector3& to,
                                                         const btCollisionShape& shape,
                                                         const btTransform& placement,
                                                         bool& exact) {
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const auto& box = static_cast<const btBoxShape&>(shape);
    const btVector3 localFrom = placement.invXform(from);
    // Moving both ends into the box's frame keeps distances, so the fraction found there also
    // holds in world space.
    const btVector3 localDelta = placement.invXform(to) - localFrom;
    btVector3 normal;
    const std::optional<float> fraction =
        SegmentBox(localFrom, localDelta, box.getHalfExtentsWithMargin(), normal);
    if (!fraction) {
      return std::nullopt;
    }
    return Hit{*fraction, placement.getBasis() * normal};
  }
  if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    std::optional<Hit> best;
    // Child placements multiply down through nested compounds. The first child of another shape
    // ends the loop, because CastAt then ignores best and tests the whole object again.
    for (int i = 0; i < compound.getNumChildShapes() && exact; ++i) {
      const std::optional<Hit> hit = CastShape(from, to, *compound.getChildShape(i),
                                               placement * compound.getChildTransform(i), exact);
      if (hit && (!best || hit->fraction < best->fraction)) {
        best = hit;
      }
    }
    return best;
  }
  exact = false;
  return std::nullopt;
}

}  // namespace vehicle
