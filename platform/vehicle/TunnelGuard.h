// Continuous collision for a car's chassis. Bullet sweeps only convex bodies, and the chassis
// of a car with a lowered centre of mass is a compound shape, so the guard checks the path of
// the centre of mass over each physics step itself: where it went through a solid collider,
// the body goes back along its path to where its shape first touched it, keeping its speed,
// so the next step meets the wall from the side the car came from. Checked before every step
// while the car is shown.
#pragma once

#include <LinearMath/btVector3.h>

class btRigidBody;
class btVehicleRaycaster;

namespace vehicle {

class TunnelGuard {
 public:
  // Sets the chassis's continuous-collision threshold and swept sphere (which Bullet uses
  // itself for a convex chassis) and takes its shape's bounds. Once, when the car is built.
  void Measure(btRigidBody& chassis);
  // Forgets the last position (the car was hidden or placed anew).
  void Reset() { tracking_ = false; }
  // Checks the motion since the last call. A move without the speed for it (a teleport) is
  // not a step and is left alone.
  void Check(btRigidBody& chassis, btVehicleRaycaster& rays);

 private:
  // How far the shape reaches from the centre of mass along a direction in the body's frame.
  float Reach(const btVector3& localDirection) const;

  btVector3 low_{0, 0, 0};  // the shape's bounds around the centre of mass, body frame
  btVector3 high_{0, 0, 0};
  btVector3 lastCentre_{0, 0, 0};
  bool tracking_ = false;
};

}  // namespace vehicle
