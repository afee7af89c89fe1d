/*
 * Reads speed, suspension and contact state of a ray-cast vehicle and turns them into forces on
 * its chassis body. Downforce and the slope hold act through the centre of mass, while the
 * anti-roll forces act at the wheel mounts to twist it.
 */
#include "platform/vehicle/ChassisForces.h"

#include <btBulletDynamicsCommon.h>

namespace vehicle {
namespace {

btVector3 ChassisUp(const btRigidBody& chassis) {
  return chassis.getCenterOfMassTransform().getBasis().getColumn(1);
}

}  // namespace

void ApplyDownforce(btRaycastVehicle& car, float coefficient, float speedMps) {
  btRigidBody* chassis = car.getRigidBody();
  // The force grows with the square of speed: coefficient 2 at 10 m/s gives 200 newtons, along the
  // car's own down axis.
  chassis->applyCentralForce(-ChassisUp(*chassis) * (coefficient * speedMps * speedMps));
}

void ApplyAntiRoll(btRaycastVehicle& car, float stiffness) {
  btRigidBody* chassis = car.getRigidBody();
  const btVector3 up = ChassisUp(*chassis);
  const btVector3 centre = chassis->getCenterOfMassPosition();
  for (int left : {0, 2}) {
    const btWheelInfo::RaycastInfo& a = car.getWheelInfo(left).m_raycastInfo;
    const btWheelInfo::RaycastInfo& b = car.getWheelInfo(left + 1).m_raycastInfo;
    if (!a.m_isInContact && !b.m_isInContact) {
      continue;
    }
    const btVector3 force = up * (stiffness * (a.m_suspensionLength - b.m_suspensionLength));
    // With stiffness 10000 and lengths 0.30 and 0.25, wheel a's mount is pulled down and b's
    // pushed up by 500 newtons each, so the net force is zero.
    chassis->applyForce(-force, a.m_hardPointWS - centre);
    chassis->applyForce(force, b.m_hardPointWS - centre);
  }
}

void HoldOnSlope(btRaycastVehicle& car) {
  btVector3 normal(0, 0, 0);
  int touching = 0;
  for (int wheel = 0; wheel < car.getNumWheels(); ++wheel) {
    const btWheelInfo::RaycastInfo& ray = car.getWheelInfo(wheel).m_raycastInfo;
    if (ray.m_isInContact) {
      normal += ray.m_contactNormalWS;
      ++touching;
    }
  }
  if (touching < 3) {
    return;
  }
  normal.normalize();
  btRigidBody* chassis = car.getRigidBody();
  const btVector3 gravity = chassis->getGravity();
  // Subtracting gravity from its part along the ground normal leaves the opposite of the downhill
  // pull; dividing by the inverse mass turns that acceleration into a force.
  chassis->applyCentralForce((normal * normal.dot(gravity) - gravity) / chassis->getInvMass());
}

}  // namespace vehicle
