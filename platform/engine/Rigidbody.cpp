/*
 * Couples a Bullet body to its scene object. The first OnShow picks the first non-trigger collider
 * and has Build create the body; later shows reuse it, and OnHide takes it out of the physics
 * world without destroying it. Mass, damping and isKinematic are therefore read once, in Build.
 * Placements are converted between the object's origin and the centre of mass wherever they cross
 * over. Until the body exists, velocities read as zero and setting them or adding a force does
 * nothing.
 */
#include "platform/engine/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/BulletMath.h"
#include "platform/engine/Collider.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

// Bullet reads a kinematic body's placement from the object and writes a dynamic body's
// placement into it, so object and body never drift apart. The centre of mass is offset from
// the object's origin by the rigid body's centerOfMass.
class Rigidbody::ObjectMotion : public btMotionState {
 public:
  ObjectMotion(SceneObject& object, const glm::vec3& centerOfMass)
      : object_(object), offset_(centerOfMass) {}

  // With the object at (0, 1, 0), unrotated, and an offset of (0, -0.5, 0), Bullet gets a body
  // origin of (0, 0.5, 0).
  void getWorldTransform(btTransform& transform) const override {
    const glm::quat rotation = object_.Rotation();
    transform = ToBullet(object_.Position() + rotation * offset_, rotation);
  }

  void setWorldTransform(const btTransform& transform) override {
    const glm::quat rotation = ToGlm(transform.getRotation());
    object_.SetRotation(rotation);
    // Exact inverse of getWorldTransform: the offset is turned by the new rotation and taken away,
    // so (0, 0.5, 0) gives back (0, 1, 0).
    object_.SetPosition(ToGlm(transform.getOrigin()) - rotation * offset_);
  }

 private:
  SceneObject& object_;
  glm::vec3 offset_;
};

const ComponentType& Rigidbody::StaticType() {
  static const ComponentType type = ComponentType::Define<Rigidbody>("Rigidbody")
                                        .Field("mass", &Rigidbody::mass)
                                        .Field("drag", &Rigidbody::drag)
                                        .Field("angularDrag", &Rigidbody::angularDrag)
                                        .Field("isKinematic", &Rigidbody::isKinematic)
                                        .Field("useGravity", &Rigidbody::useGravity)
                                        .Field("centerOfMass", &Rigidbody::centerOfMass);
  return type;
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() = default;

void Rigidbody::Build(Collider& collider) {
  btCollisionShape* shape = &collider.Shape();
  if (centerOfMass != glm::vec3(0.0f)) {
    // Bullet puts the centre of mass at the body's origin: shift the shape the other way.
    massShape_ = std::make_unique<btCompoundShape>();
    btTransform shift;
    shift.setIdentity();
    // A centre of mass at (0, -0.5, 0) puts the collider's shape at (0, 0.5, 0) from the body's
    // origin.
    shift.setOrigin(ToBullet(-centerOfMass));
    massShape_->addChildShape(shift, shape);
    shape = massShape_.get();
  }
  motion_ = std::make_unique<ObjectMotion>(Owner(), centerOfMass);
  // Bullet takes zero mass to mean a body that forces do not move; its inertia then stays zero as
  // well.
  const btScalar bodyMass = isKinematic ? 0.0f : mass;
  btVector3 inertia(0, 0, 0);
  if (bodyMass > 0.0f) {
    shape->calculateLocalInertia(bodyMass, inertia);
  }
  // The body keeps plain pointers to the motion state and the shape, so motion_ and massShape_
  // must last as long as it is simulated.
  body_ = std::make_unique<btRigidBody>(
      btRigidBody::btRigidBodyConstructionInfo(bodyMass, motion_.get(), shape, inertia));
  // OnShow casts this pointer back to Collider, so nothing else may be stored here.
  body_->setUserPointer(&collider);
  body_->setDamping(drag, angularDrag);
  if (isKinematic) {
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // A kinematic body that fell asleep would stop following its object, so it is never allowed
    // to.
    body_->setActivationState(DISABLE_DEACTIVATION);
  }
}

void Rigidbody::OnShow() {
  if (registered_) {
    return;
  }
  if (!body_) {
    Collider* collider = nullptr;
    for (const auto& component : Owner().Components()) {
      auto* candidate = dynamic_cast<Collider*>(component.get());
      if (candidate != nullptr && !candidate->isTrigger) {
        collider = candidate;
        break;
      }
    }
    if (collider == nullptr) {
      LogError("Rigidbody on '" + Owner().Path() + "' has no solid collider");
      // No body is made and registered_ stays false, so the next show searches again.
      return;
    }
    Build(*collider);
  }
  // A body added to an object already shown takes over its collider's static copy.
  if (Collider* solid = static_cast<Collider*>(body_->getUserPointer()); solid->IsRegistered()) {
    solid->Unregister();
  }
  // The object may have moved while hidden, and a reused body still has its old placement.
  body_->setWorldTransform(
      ToBullet(Owner().Position() + Owner().Rotation() * centerOfMass, Owner().Rotation()));
  GetEngine().Physics().AddBody(*body_);
  // Adding a body to a Bullet world gives it the world's gravity, so the zero must be set
  // afterwards, and again on each show.
  if (!useGravity) {
    body_->setGravity(btVector3(0, 0, 0));
  }
  registered_ = true;
}

void Rigidbody::OnHide() {
  if (registered_) {
    GetEngine().Physics().Remove(*body_);
    registered_ = false;
  }
}

glm::vec3 Rigidbody::Velocity() const {
  return body_ ? ToGlm(body_->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (body_) {
    body_->setLinearVelocity(ToBullet(velocity));
    // Bullet does not wake a sleeping body when its velocity is set; without this the new velocity
    // would have no effect.
    body_->activate(true);
  }
}

glm::vec3 Rigidbody::AngularVelocity() const {
  return body_ ? ToGlm(body_->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (body_) {
    body_->setAngularVelocity(ToBullet(velocity));
    body_->activate(true);
  }
}

void Rigidbody::AddForce(const glm::vec3& force) {
  if (body_) {
    body_->applyCentralForce(ToBullet(force));
    body_->activate(true);
  }
}

// Without a body just the object moves, and OnShow later places the body from it.
void Rigidbody::Teleport(const glm::vec3& position, const glm::quat& rotation) {
  Owner().SetPosition(position);
  Owner().SetRotation(rotation);
  if (body_) {
    const btTransform placement = ToBullet(position + rotation * centerOfMass, rotation);
    body_->setWorldTransform(placement);
    // Goes through ObjectMotion, which subtracts the offset again and so leaves the object at the
    // requested position.
    body_->getMotionState()->setWorldTransform(placement);
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // Forces added before the jump would otherwise still push the body in the next step.
    body_->clearForces();
    body_->activate(true);
  }
}

}  // namespace engine
