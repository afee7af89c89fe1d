// A rigid body: makes its object's collider move under forces, gravity and collisions. Bullet
// writes the simulated placement back into the object after each physics step; a kinematic
// body instead follows its object. Needs a non-trigger collider on the same object.
#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;

class Rigidbody : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  Rigidbody();
  ~Rigidbody() override;

  // nullptr until the object is first shown with its collider.
  btRigidBody* Body() { return body_.get(); }
  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);
  void AddForce(const glm::vec3& force);
  // Puts the body (and its object) at a placement at once, at rest.
  void Teleport(const glm::vec3& position, const glm::quat& rotation);

  float mass = 1.0f;  // kilograms
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool isKinematic = false;
  bool useGravity = true;
  // Lowers (or moves) the centre of mass from the collider's centre, for cars that must not
  // roll over in a turn.
  glm::vec3 centerOfMass{0.0f};

 protected:
  void OnShow() override;
  void OnHide() override;

 private:
  class ObjectMotion;
  void Build(Collider& collider);

  std::unique_ptr<ObjectMotion> motion_;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> massShape_;
  bool registered_ = false;
};

}  // namespace engine
