// Builds objects from authored descriptions, a slice at a time so that a large scene can be
// built over several frames. Objects come out not yet live: no hook runs until the engine
// activates them, after every reference of the load has been resolved.
//
// An object description: {"name": "...", "tag": "...", "active": true, "layer": 0 to 31,
// "position": [x, y, z],
// "rotation": [x, y, z] (degrees), "scale": [x, y, z], "components": [{"type": "...", fields}],
// "children": [ ... ]}; only "name" is required.
//
// An object description or a component entry may take further keys from a scene part, a
// resource of its own: {"name": "Town", "include": "GamePlay/Town"} or
// {"type": "TaskManager", "include": "GamePlay/SpecialTasks"}. The part is a JSON object of
// keys the entry does not author itself; a generated part names the tool that writes it in a
// "generated" note, which the load skips. Parts are read when the builder is made, so their
// objects count in the progress from the first slice, and their references resolve as the
// scene's own do. A part may include parts of its own, so a panel made of parts can itself be
// one. A missing or faulty part, a key authored in both places and a part that includes itself,
// at once or through others, fail the load, naming the object and the part.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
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
  // What an entry includes: for an object, its description with the part's keys joined to its
  // own; for a component entry, the part's keys alone (read after the entry's own).
  struct Included {
    std::string path;
    nlohmann::json entry;
    const Included* within;  // the part the including entry comes from; nullptr: the scene
  };
  struct Work {
    const nlohmann::json* description;
    SceneObject* parent;
    const Included* part;  // the scene part the description comes from; nullptr: none
  };
  struct Extent {
    std::size_t objects = 0;
    int depth = 0;  // levels of objects: 1 for roots without children
  };

  // A description with children met while measuring, and the index of its own parent.
  struct Parent {
    const nlohmann::json* description;
    std::size_t parent;
  };
  static constexpr std::size_t kNoParent = SIZE_MAX;

  // Counts and measures the objects, reading the parts they include on the way; with a stack
  // of its own, since until it is measured authored nesting has no bound.
  Extent Measure(const nlohmann::json& descriptions);
  static std::string DescriptionPath(const std::vector<Parent>& parents, std::size_t parent,
                                     const nlohmann::json& description);
  // The parts of one object description and of its component entries; returns the object's
  // own, or nullptr when it includes none or its part failed. within: the part the description
  // comes from, or nullptr.
  const Included* ReadParts(const nlohmann::json& description, const std::vector<Parent>& parents,
                            std::size_t parent, const Included* within);
  // Reads the part that an entry names; joined: with the entry's own keys added (an object's).
  // nullptr, with the error recorded, when it fails.
  const Included* Include(const nlohmann::json& entry, bool joined, const Included* within);
  void BuildOne(const Work& work);
  // part: the scene part the object comes from, or nullptr.
  void ReadComponents(SceneObject& object, const nlohmann::json& list, const Included* part);

  Engine& engine_;
  LoadContext context_;
  // By the entry that names the part; the builder reads descriptions through it.
  std::unordered_map<const nlohmann::json*, Included> included_;
  std::deque<Work> queue_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::size_t total_ = 0;
  std::size_t built_ = 0;
};

}  // namespace engine
