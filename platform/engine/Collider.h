// A collider: the shape an object occupies in the physics world (box, cylinder, sphere or
// capsule, in the object's own axes and scale, around an offset centre). Without a rigid body on
// the same object it is static; "moving" ones follow their object every physics step. A trigger
// zone takes no part in collisions and reports objects entering and leaving it to the components
// of both objects (OnTriggerEnter, OnTriggerExit). Registered while the object is shown and the
// collider enabled.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/EnumNames.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

enum class ColliderShape { Box, Sphere, Capsule, Cylinder };

template <>
struct EnumNames<ColliderShape> {
  static constexpr std::array<std::string_view, 4> kNames = {"Box", "Sphere", "Capsule",
                                                             "Cylinder"};
};

class Collider : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  Collider();
  ~Collider() override;

  // Switching a collider off takes it out of the world at once (a zone that fired for good).
  void SetEnabled(bool value);
  bool IsRegistered() const { return registered_; }

  // The Bullet shape, built on first use from the fields and the object's world scale.
  btCollisionShape& Shape();

  // Tells both objects' components that other entered (or left) the trigger's zone.
  static void Report(const Collider& trigger, const Collider& other, bool enter);

  ColliderShape shape = ColliderShape::Box;
  // Box: full extents. Cylinder: round about the object's up axis, size.x across (size.z is
  // not read) and size.y tall, as the unit cylinder mesh scaled alike.
  glm::vec3 size{1.0f};
  float radius = 0.5f;  // sphere and capsule
  float height = 2.0f;  // capsule: total height along the object's up axis
  glm::vec3 center{0.0f};
  bool isTrigger = false;
  bool moving = false;
  bool enabled = true;

 protected:
  void OnShow() override;
  void OnHide() override;
  void OnPhysicsStep() override;

 private:
  friend class Rigidbody;

  void Register();
  void Unregister();
  void FollowObject();

  std::unique_ptr<btCollisionShape> innerShape_;  // the shape around its centre
  std::unique_ptr<btCollisionShape> shape_;       // what Bullet uses (offset when needed)
  std::unique_ptr<btCollisionObject> object_;
  bool registered_ = false;
};

}  // namespace engine
