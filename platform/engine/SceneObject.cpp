/*
 * Keeps an object's flag, placement and links to parent, children and components in step, and runs
 * component hooks when its visibility in the hierarchy changes. SetActive, SetParent and
 * AddComponent change the state first and then start ShowPass or HidePass. Both passes walk a list
 * of the subtree taken beforehand and check the live state again before each component, because
 * hooks may alter the tree. World placement is worked out from the parent chain on each request.
 */
#include "platform/engine/SceneObject.h"

#include <algorithm>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), anchor_(std::make_shared<ObjectAnchor>()) {
  // The anchor is shared and can outlive the object; this pointer back is what the destructor
  // clears.
  anchor_->object = this;
}

SceneObject::~SceneObject() {
  // Cleared first, so that holders of the anchor find no object while the components are being
  // destroyed.
  anchor_->object = nullptr;
  // Components first, while the object they belong to is still whole.
  components_.clear();
  children_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* node = this; node != nullptr; node = node->parent_) {
    if (!node->activeSelf_ || node->removed_) {
      return false;
    }
  }
  return true;
}

void SceneObject::SetActive(bool shown) {
  if (activeSelf_ == shown) {
    return;
  }
  // Taken before the flag changes. Under a hidden parent both readings are false, so only the flag
  // is stored and no hook runs.
  const bool was = ActiveInHierarchy();
  activeSelf_ = shown;
  if (!live_ || removed_) {
    return;
  }
  const bool now = ActiveInHierarchy();
  if (!was && now) {
    ShowPass();
  } else if (was && !now) {
    HidePass();
  }
}

void SceneObject::CollectSubtree(std::vector<SceneObject*>& out) {
  out.push_back(this);
  for (const auto& child : children_) {
    child->CollectSubtree(out);
  }
}

namespace {

std::vector<Component*> Snapshot(const std::vector<std::unique_ptr<Component>>& components) {
  std::vector<Component*> list;
  list.reserve(components.size());
  for (const auto& component : components) {
    list.push_back(component.get());
  }
  return list;
}

}  // namespace

// Parents come before children, and a component gets OnCreate and OnShow before the next one is
// visited. The created_ and shown_ flags make the pass repeatable: components already shown are
// skipped.
void SceneObject::ShowPass() {
  std::vector<SceneObject*> objects;
  CollectSubtree(objects);
  for (SceneObject* object : objects) {
    for (Component* component : Snapshot(object->components_)) {
      // Every hook may change the tree, so each call re-checks the object.
      if (!object->live_ || !object->ActiveInHierarchy()) {
        break;
      }
      if (!component->created_) {
        // Set before the hook, so a nested pass started from OnCreate does not create the
        // component twice.
        component->created_ = true;
        engine_->RegisterCreated(*component);
        component->OnCreate();
      }
      // Checked again because OnCreate may just have hidden the object.
      if (!component->shown_ && object->ActiveInHierarchy()) {
        component->shown_ = true;
        component->OnShow();
      }
    }
  }
}

void SceneObject::HidePass() {
  std::vector<SceneObject*> objects;
  CollectSubtree(objects);
  for (SceneObject* object : objects) {
    for (Component* component : Snapshot(object->components_)) {
      // An earlier hook may have shown the object again; its components then stay shown.
      if (object->ActiveInHierarchy()) {
        break;
      }
      if (component->shown_) {
        component->shown_ = false;
        component->StopRoutines();
        component->OnHide();
      }
    }
  }
}

glm::mat4 SceneObject::WorldMatrix() const {
  const glm::mat4 local = transform_.LocalMatrix();
  return parent_ != nullptr ? parent_->WorldMatrix() * local : local;
}

glm::vec3 SceneObject::Position() const {
  return glm::vec3(WorldMatrix()[3]);
}

glm::quat SceneObject::Rotation() const {
  // Composed from the rotations alone, so scale in the chain does not enter it.
  return parent_ != nullptr ? parent_->Rotation() * transform_.localRotation
                            : transform_.localRotation;
}

void SceneObject::SetPosition(const glm::vec3& world) {
  // With an unrotated, unscaled parent at x = 10, world x = 12 is stored as local x = 2.
  transform_.localPosition =
      parent_ != nullptr ? glm::vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(world, 1.0f))
                         : world;
}

void SceneObject::SetRotation(const glm::quat& world) {
  transform_.localRotation = parent_ != nullptr ? glm::inverse(parent_->Rotation()) * world : world;
}

SceneObject* SceneObject::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* node = this;
  for (std::string_view name : SplitPath(path)) {
    // The first sibling of that name wins, and there is no going back to a later one if the rest
    // of the path fails.
    const auto it = std::find_if(node->children_.begin(), node->children_.end(),
                                 [name](const auto& child) { return child->name_ == name; });
    if (it == node->children_.end()) {
      return nullptr;
    }
    node = it->get();
  }
  return node == this ? nullptr : const_cast<SceneObject*>(node);
}

Scene* SceneObject::OwningScene() const {
  const SceneObject* root = this;
  while (root->parent_ != nullptr) {
    root = root->parent_;
  }
  return root->scene_;
}

void SceneObject::SetParent(SceneObject* parent) {
  if (parent == parent_ || parent == this || removed_) {
    return;
  }
  for (const SceneObject* node = parent; node != nullptr; node = node->parent_) {
    if (node == this) {
      return;  // would make a cycle
    }
  }
  // Everything that depends on the old parent chain must be read before Detach. Only position and
  // rotation are restored; the local scale stays, so the world scale can change.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  const bool was = ActiveInHierarchy();
  Scene* scene = OwningScene();
  std::unique_ptr<SceneObject> owned = engine_->Detach(*this);
  if (parent != nullptr) {
    parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    (scene != nullptr ? scene : engine_->ActiveScene())->AddRoot(std::move(owned));
  }
  SetPosition(position);
  SetRotation(rotation);
  const bool now = ActiveInHierarchy();
  if (live_ && !was && now) {
    ShowPass();
  } else if (live_ && was && !now) {
    HidePass();
  }
}

std::string SceneObject::Path() const {
  return parent_ != nullptr ? parent_->Path() + "/" + name_ : name_;
}

Component* SceneObject::FindComponent(const ComponentType& type) const {
  for (const auto& component : components_) {
    // Compares descriptor addresses, so the type must match exactly, whereas GetComponent also
    // finds derived classes.
    if (&component->Type() == &type) {
      return component.get();
    }
  }
  return nullptr;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.owner_ = this;
  components_.push_back(std::move(component));
  // The pass covers the whole subtree, but the flags keep components already shown from running
  // hooks again.
  if (live_ && !removed_ && ActiveInHierarchy()) {
    ShowPass();
  }
  return ref;
}

void SetShown(const ObjectRef& object, bool shown) {
  if (object) {
    object->SetActive(shown);
  }
}

}  // namespace engine
