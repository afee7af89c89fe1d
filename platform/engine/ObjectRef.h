// Non-owning references to scene objects and their components that turn empty when the object
// is removed, so authored fields and events never reach a dead object.
#pragma once

#include <memory>

namespace engine {

class SceneObject;

// Shared between an object and every reference to it; cleared when the object is removed.
struct ObjectAnchor {
  SceneObject* object = nullptr;
};

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(std::shared_ptr<ObjectAnchor> anchor) : anchor_(std::move(anchor)) {}

  SceneObject* Get() const { return anchor_ ? anchor_->object : nullptr; }
  SceneObject* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True when the reference was set to an object at all, alive or not.
  bool IsSet() const { return anchor_ != nullptr; }

  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Get() == b.Get(); }

 private:
  std::shared_ptr<ObjectAnchor> anchor_;
};

// A component of a referenced object; empty once the object is removed.
template <typename T>
class ComponentRef {
 public:
  ComponentRef() = default;
  ComponentRef(ObjectRef object, T* component)
      : object_(std::move(object)), component_(component) {}

  T* Get() const { return object_ ? component_ : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  const ObjectRef& Object() const { return object_; }

 private:
  ObjectRef object_;
  T* component_ = nullptr;
};

}  // namespace engine
