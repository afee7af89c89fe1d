// A scene object: name, tag, shown/hidden state, placement in the hierarchy and its components.
// Objects are owned by their parent (roots by their scene); removal detaches an object at once
// and frees it at the end of the frame, so a hook running on it finishes safely.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Transform.h"

namespace engine {

class Engine;
class Scene;

class SceneObject {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Engine& GetEngine() const { return *engine_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // Physics layer, 0 to 31: ray casts choose the layers they hit.
  int layer = 0;

  // Own flag, and shown in the hierarchy (this and every ancestor shown).
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  // Shows or hides the object; runs the show or hide hooks of every object whose state in the
  // hierarchy changes.
  void SetActive(bool shown);
  bool IsRemoved() const { return removed_; }

  Transform& LocalTransform() { return transform_; }
  const Transform& LocalTransform() const { return transform_; }
  glm::mat4 WorldMatrix() const;
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  void SetPosition(const glm::vec3& world);
  void SetRotation(const glm::quat& world);

  SceneObject* Parent() const { return parent_; }
  // The scene that owns this object's root.
  Scene* OwningScene() const;
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(std::size_t index) const;
  // A descendant by relative path ("Panel/Button"), hidden ones included.
  SceneObject* FindChild(std::string_view path) const;
  // Moves the object under parent (nullptr: a root of its scene), keeping its world placement.
  void SetParent(SceneObject* parent);
  // Path from the root of its scene, names joined with '/'.
  std::string Path() const;
  ObjectRef Ref() const { return ObjectRef(anchor_); }

  template <typename T>
  T* GetComponent() const;
  // On this object or its descendants, depth first; hidden ones only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeHidden = false) const;
  Component* FindComponent(const ComponentType& type) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Adds a component; when the object is live and shown its OnCreate and OnShow run at once.
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);
  Component& AddComponent(std::unique_ptr<Component> component);

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneBuilder;

  void ShowPass();
  void HidePass();
  void CollectSubtree(std::vector<SceneObject*>& out);

  Engine* engine_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool live_ = false;  // hooks run only once a load has finished building the object
  bool removed_ = false;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<ObjectAnchor> anchor_;
};

// Shows or hides the referenced object; an empty reference (never authored, or its object
// removed) is left alone, so optional panels need no check at every call.
void SetShown(const ObjectRef& object, bool shown);

template <typename T>
T* SceneObject::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* typed = dynamic_cast<T*>(component.get())) {
      return typed;
    }
  }
  return nullptr;
}

template <typename T>
T* SceneObject::GetComponentInChildren(bool includeHidden) const {
  if (!includeHidden && !ActiveInHierarchy()) {
    return nullptr;
  }
  if (T* own = GetComponent<T>()) {
    return own;
  }
  for (const auto& child : children_) {
    if (T* found = child->GetComponentInChildren<T>(includeHidden)) {
      return found;
    }
  }
  return nullptr;
}

template <typename T, typename... Args>
T& SceneObject::AddComponent(Args&&... args) {
  return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

}  // namespace engine
