/*
 * Owns the root objects of a scene and finds or visits objects in their trees. Roots enter through
 * AddRoot and leave through TakeRoot, which keep the object's link to its scene in step with the
 * ownership.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"

namespace engine {

// The names are views into the caller's text, which must outlive them. "/A//B/" gives "A" and "B".
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> names;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    if (!name.empty()) {
      names.push_back(name);
    }
    if (slash == std::string_view::npos) {
      break;
    }
    path.remove_prefix(slash + 1);
  }
  return names;
}

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

SceneObject* Scene::FindByPath(std::string_view path) const {
  const std::vector<std::string_view> names = SplitPath(path);
  if (names.empty()) {
    return nullptr;
  }
  for (const auto& root : roots_) {
    if (root->Name() != names.front()) {
      continue;
    }
    SceneObject* node = root.get();
    for (std::size_t i = 1; i < names.size() && node != nullptr; ++i) {
      node = node->FindChild(names[i]);
    }
    // Roots may share a name: one that lacks the rest of the path is passed over and the next is
    // tried.
    if (node != nullptr) {
      return node;
    }
  }
  return nullptr;
}

void Scene::ForEach(const std::function<void(SceneObject&)>& visit) const {
  std::vector<SceneObject*> stack;
  // Pushed in reverse, so that the first authored root is popped first; children below follow the
  // same rule.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
    stack.push_back(it->get());
  }
  while (!stack.empty()) {
    SceneObject* object = stack.back();
    stack.pop_back();
    visit(*object);
    // Children are read after the visit, so the ones it adds to this object are visited too.
    for (std::size_t i = object->ChildCount(); i > 0; --i) {
      stack.push_back(object->Child(i - 1));
    }
  }
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject& root) {
  const auto it = std::find_if(roots_.begin(), roots_.end(),
                               [&root](const auto& owned) { return owned.get() == &root; });
  if (it == roots_.end()) {
    return nullptr;
  }
  std::unique_ptr<SceneObject> owned = std::move(*it);
  // Erasing keeps the other roots in authored order.
  roots_.erase(it);
  owned->scene_ = nullptr;
  return owned;
}

void Scene::AddRoot(std::unique_ptr<SceneObject> root) {
  root->scene_ = this;
  root->parent_ = nullptr;
  roots_.push_back(std::move(root));
}

}  // namespace engine
