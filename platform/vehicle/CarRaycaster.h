// The rays a car casts: its wheels' suspension rays and the path of its chassis over a step.
// Each finds the closest solid collider along a segment, leaving out the car's own chassis and
// trigger zones. Boxes (and boxes inside compound shapes) are met exactly: Bullet's iterative
// ray test drifts by centimetres, or misses, far from the centre of a level-sized ground box,
// which shakes a car to a standstill. Other shapes go through Bullet's own test. Used during
// the physics step.
#pragma once

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

#include <optional>

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btTransform;

namespace vehicle {

class CarRaycaster : public btVehicleRaycaster {
 public:
  // Both must outlive the raycaster.
  CarRaycaster(btCollisionWorld& world, const btCollisionObject& chassis);

  // The hit object, or nullptr when the ray meets nothing.
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;

 private:
  struct Hit {
    float fraction = 1.0f;
    btVector3 normal{0, 1, 0};
  };

  std::optional<Hit> CastAt(const btVector3& from, const btVector3& to,
                            btCollisionObject& object) const;
  // Exact against boxes and compounds of them; nullopt with exact = false for other shapes.
  static std::optional<Hit> CastShape(const btVector3& from, const btVector3& to,
                                      const btCollisionShape& shape, const btTransform& placement,
                                      bool& exact);

  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
};

}  // namespace vehicle
