/*
 * Builds the Bullet shape and collision object on first need, then adds the object to the physics
 * world or takes it out as the collider is shown, hidden, enabled or disabled. Both are kept
 * between registrations, while flags and pose are set afresh each time. A collider beside a
 * Rigidbody does not register itself.
 */
#include "platform/engine/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/matrix_access.hpp>

#include "platform/engine/BulletMath.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Rigidbody.h"

namespace engine {
namespace {

// The length of each matrix column is the scale along that axis; the sign of a mirrored axis is
// lost.
glm::vec3 WorldScale(const SceneObject& object) {
  const glm::mat4 m = object.WorldMatrix();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

}  // namespace

const ComponentType& Collider::StaticType() {
  static const ComponentType type = ComponentType::Define<Collider>("Collider")
                                        .Field("shape", &Collider::shape)
                                        .Field("size", &Collider::size)
                                        .Field("radius", &Collider::radius)
                                        .Field("height", &Collider::height)
                                        .Field("center", &Collider::center)
                                        .Field("isTrigger", &Collider::isTrigger)
                                        .Field("moving", &Collider::moving)
                                        .Field("enabled", &Collider::enabled)
                                        .Operation("SetEnabled", &Collider::SetEnabled);
  return type;
}

Collider::Collider() = default;

// Defined here, where the Bullet types are complete, since the header only declares them and
// unique_ptr needs the full type to delete.
Collider::~Collider() = default;

btCollisionShape& Collider::Shape() {
  // Once built, the shape is reused, so later changes to the fields or the scale do not reach it.
  if (shape_) {
    return *shape_;
  }
  const glm::vec3 scale = WorldScale(Owner());
  switch (shape) {
    case ColliderShape::Box:
      // Bullet takes half extents: a size of 2 at scale 3 gives 3.
      innerShape_ = std::make_unique<btBoxShape>(ToBullet(size * scale * 0.5f));
      break;
    case ColliderShape::Cylinder: {
      const glm::vec3 extents = size * scale * 0.5f;
      innerShape_ = std::make_unique<btCylinderShape>(btVector3(extents.x, extents.y, extents.x));
      break;
    }
    case ColliderShape::Sphere:
      // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 2, 1)
      // becomes 1.
      innerShape_ = std::make_unique<btSphereShape>(radius * std::max({scale.x, scale.y, scale.z}));
      break;
    case ColliderShape::Capsule: {
      const float r = radius * std::max(scale.x, scale.z);
      // Bullet's capsule height leaves out the two round caps: height 2 with radius 0.5 passes 1.
      // A capsule shorter than its caps is held at 0.
      innerShape_ = std::make_unique<btCapsuleShape>(r, std::max(0.0f, height * scale.y - 2 * r));
      break;
    }
  }
  if (center == glm::vec3(0.0f)) {
    shape_ = std::move(innerShape_);
  } else {
    auto compound = std::make_unique<btCompoundShape>();
    btTransform offset;
    offset.setIdentity();
    offset.setOrigin(ToBullet(center * scale));
    // The compound does not own its child, so innerShape_ has to live on beside it.
    compound->addChildShape(offset, innerShape_.get());
    shape_ = std::move(compound);
  }
  return *shape_;
}

void Collider::OnShow() {
  if (enabled && Owner().GetComponent<Rigidbody>() == nullptr) {
    Register();
  }
}

void Collider::OnHide() {
  Unregister();
}

void Collider::SetEnabled(bool value) {
  // Stored even while hidden, so the next OnShow follows it.
  enabled = value;
  if (!value) {
    Unregister();
  } else if (IsShown() && Owner().GetComponent<Rigidbody>() == nullptr) {
    Register();
  }
}

void Collider::Register() {
  if (registered_) {
    return;
  }
  if (!object_) {
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(&Shape());
    // Leads from the Bullet object back to this collider.
    object_->setUserPointer(this);
  }
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (isTrigger) {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  }
  if (moving) {
    // Kinematic replaces static rather than joining it, and the object is kept from falling
    // asleep.
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    object_->setActivationState(DISABLE_DEACTIVATION);
  }
  object_->setCollisionFlags(flags);
  object_->setWorldTransform(ToBullet(Owner().Position(), Owner().Rotation()));
  GetEngine().Physics().Add(*object_);
  registered_ = true;
}

void Collider::Unregister() {
  // OnHide and SetEnabled may both get here; the second call does nothing.
  if (registered_) {
    GetEngine().Physics().Remove(*object_);
    registered_ = false;
  }
}

void Collider::FollowObject() {
  object_->setWorldTransform(ToBullet(Owner().Position(), Owner().Rotation()));
  // Moving the transform alone would leave the old bounding box in Bullet's broad phase.
  GetEngine().Physics().Bullet().updateSingleAabb(object_.get());
}

void Collider::OnPhysicsStep() {
  if (registered_ && moving) {
    FollowObject();
  }
}

void Collider::Report(const Collider& trigger, const Collider& other, bool enter) {
  SceneObject& zone = trigger.Owner();
  SceneObject& visitor = other.Owner();
  const auto tell = [enter](SceneObject& object, SceneObject& about) {
    // The pointers are copied first, so a handler that adds a component does not disturb the loop.
    std::vector<Component*> components;
    for (const auto& component : object.Components()) {
      components.push_back(component.get());
    }
    for (Component* component : components) {
      // Tested just before each call, since an earlier handler may have hidden the object.
      if (!component->IsShown()) {
        continue;
      }
      if (enter) {
        component->OnTriggerEnter(about);
      } else {
        component->OnTriggerExit(about);
      }
    }
  };
  tell(zone, visitor);
  tell(visitor, zone);
}

}  // namespace engine
