/*
 * Compares the chassis's centre of mass with its place at the previous call, casts a ray between
 * the two and pulls the body back when something lies in between. Measure must run first, as Check
 * uses its bounds and threshold. The first Check after a Reset only records the position.
 */
#include "platform/vehicle/TunnelGuard.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/engine/Time.h"

namespace vehicle {
namespace {

constexpr float kStep = static_cast<float>(engine::GameTime::kPhysicsStepSeconds);
// Shares of the chassis's smallest half-extent: a step longer than the threshold is checked;
// the swept sphere stays inside the shape.
constexpr float kThresholdShare = 0.5f;
constexpr float kSweptSphereShare = 0.6f;
// A real step moves the body by about its speed times the step.
constexpr float kStepSlack = 2.0f;

}  // namespace

void TunnelGuard::Measure(btRigidBody& chassis) {
  btTransform identity;
  identity.setIdentity();
  chassis.getCollisionShape()->getAabb(identity, low_, high_);
  const btVector3 halfExtents = (high_ - low_) * 0.5f;
  // The thinnest side decides: a smallest half-extent of 0.5 gives a threshold of 0.25 and a
  // sphere radius of 0.3.
  const float smallest = halfExtents[halfExtents.minAxis()];
  chassis.setCcdMotionThreshold(smallest * kThresholdShare);
  chassis.setCcdSweptSphereRadius(smallest * kSweptSphereShare);
}

void TunnelGuard::Check(btRigidBody& chassis, btVehicleRaycaster& rays) {
  const btVector3 from = lastCentre_;
  const btVector3 to = chassis.getCenterOfMassPosition();
  const bool checked = tracking_;
  lastCentre_ = to;
  tracking_ = true;
  const float length = (to - from).length();
  const float stepLength = chassis.getLinearVelocity().length() * kStep;
  if (!checked || length <= chassis.getCcdMotionThreshold() || length > kStepSlack * stepLength) {
    return;
  }
  btVehicleRaycaster::btVehicleRaycasterResult hit;
  if (rays.castRay(from, to, hit) == nullptr) {
    return;
  }
  const btVector3 direction = (to - from) / length;
  btTransform placement = chassis.getCenterOfMassTransform();
  const float reach = Reach(placement.getBasis().transpose() * direction);
  // A hit 3 m along the path with a reach of 0.5 puts the centre at 2.5 m; the zero floor stops it
  // from going back behind the start.
  placement.setOrigin(from + direction * std::max(0.0f, hit.m_distFraction * length - reach));
  chassis.proceedToTransform(placement);
  chassis.getMotionState()->setWorldTransform(placement);
  // The next check must start from the corrected place, not from the far side of the collider.
  lastCentre_ = placement.getOrigin();
}

float TunnelGuard::Reach(const btVector3& localDirection) const {
  float reach = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // Each axis adds the bound on the side the direction points to: half-sizes 1 and 2 with
    // direction parts 0.6 and 0.8 reach 2.2.
    reach += std::max(localDirection[axis] * low_[axis], localDirection[axis] * high_[axis]);
  }
  return reach;
}

}  // namespace vehicle
