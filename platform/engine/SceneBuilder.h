// Builds objects from authored descriptions, a slice at a time so that a large scene can be
// built over several frames. Objects come out not yet live: no hook runs until the engine
// activates them, after every reference of the load has been resolved.
//
// An object description: {"name": "...", "tag": "...", "active": true, "layer": 0 to 31,
// "position": [x, y, z],
// "rotation": [x, y, z] (degrees), "scale": [x, y, z], "components": [{"type": "...", fields}],
// "children": [ ... ]}; only "name" is required.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/LoadContext.h"

namespace engine {

class Engine;
class SceneObject;

class SceneBuilder {
 public:
  // Levels of objects a load may nest (a root is level 1): far beyond any real scene, and
  // shallow enough for the walks over an object tree.
  static constexpr int kMaxDepth = 256;

  // descriptions: a JSON array of root object descriptions; it must outlive the builder.
  // Descriptions nested deeper than kMaxDepth fail the load before anything is built.
  SceneBuilder(Engine& engine, std::string source, const nlohmann::json& descriptions);

  // Builds at most budget more objects; true once every object is built.
  bool Step(std::size_t budget);
  bool Done() const { return queue_.empty(); }
  // Share of objects built, 0 to 1.
  float Progress() const;

  // After Done: resolves the references. On success returns the roots; on failure returns
  // nothing and the errors are in Context().
  std::vector<std::unique_ptr<SceneObject>> Finish();
  const LoadContext& Context() const { return context_; }

  // Finds a path as authored references do: "./A" and "." from the referring object, anything
  // else from the roots given.
  static SceneObject* Lookup(const std::vector<std::unique_ptr<SceneObject>>& roots,
                             std::string_view path, SceneObject& from);

 private:
  struct Work {
    const nlohmann::json* description;
    SceneObject* parent;
  };

  void BuildOne(const Work& work);
  void ReadComponents(SceneObject& object, const nlohmann::json& list);

  Engine& engine_;
  LoadContext context_;
  std::deque<Work> queue_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::size_t total_ = 0;
  std::size_t built_ = 0;
};

}  // namespace engine
