// A loaded scene: its name and its root objects, in authored order. The engine keeps one
// active scene and one scene of objects that survive scene changes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  std::size_t RootCount() const { return roots_.size(); }
  SceneObject* Root(std::size_t index) const { return roots_[index].get(); }
  // An object by path from a root ("Canvas/Panel/Button"), hidden ones included.
  SceneObject* FindByPath(std::string_view path) const;
  // Every object, depth first in authored order, parents before children.
  void ForEach(const std::function<void(SceneObject&)>& visit) const;

 private:
  friend class SceneObject;
  friend class Engine;

  std::unique_ptr<SceneObject> TakeRoot(SceneObject& root);
  void AddRoot(std::unique_ptr<SceneObject> root);

  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

// Splits "A/B/C" into its names; empty segments are dropped.
std::vector<std::string_view> SplitPath(std::string_view path);

}  // namespace engine
