/*
 * Builds scene objects from JSON descriptions a few at a time. The constructor has Measure walk
 * the whole input, reading the included parts and finding count and depth before any object
 * exists; Step then works through a queue, and Finish resolves references and hands over the
 * roots. The phases meet in included_, keyed by the address of the JSON entry that has the
 * include, so the descriptions must stay alive and unmoved until building ends. Faults collect in
 * context_, and one is enough to make Finish return nothing.
 */
#include "platform/engine/SceneBuilder.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace engine {
namespace {

// An "include" never reaches the build: the description read is the one joined with its part.
constexpr std::array<std::string_view, 9> kObjectKeys = {
    "name", "tag", "active", "layer", "position", "rotation", "scale", "components", "children"};

// The authored name, or empty when there is none.
std::string NameOf(const nlohmann::json& description) {
  const auto name = description.find("name");
  return name != description.end() && name->is_string() ? name->get<std::string>() : std::string();
}

std::string PathOf(const SceneObject* parent, const std::string& name) {
  return parent == nullptr ? name : parent->Path() + "/" + name;
}

}  // namespace

SceneBuilder::SceneBuilder(Engine& engine, std::string source, const nlohmann::json& descriptions)
    : engine_(engine), context_(engine, std::move(source)) {
  if (!descriptions.is_array()) {
    context_.Fail("expected a list of objects");
    return;
  }
  const Extent extent = Measure(descriptions);
  // Measure may leave the context on the last object it described; clearing it keeps the depth
  // message from naming that object.
  context_.SetObject(nullptr, {});
  if (extent.depth > kMaxDepth) {
    context_.Fail("objects nest " + std::to_string(extent.depth) + " levels deep, more than the " +
                  std::to_string(kMaxDepth) + " allowed");
  }
  if (!context_.Ok()) {
    // The queue stays empty and total_ stays 0, so no object is built and Progress gives 1.
    return;
  }
  total_ = extent.objects;
  for (const auto& description : descriptions) {
    queue_.push_back({&description, nullptr, nullptr});
  }
}

// Uses its own stack instead of recursion, so input nested too deep can be measured and then
// refused. A root with two children, one of which has a child, gives 4 objects and depth 3.
SceneBuilder::Extent SceneBuilder::Measure(const nlohmann::json& descriptions) {
  struct List {
    const nlohmann::json* list;
    int depth;
    std::size_t parent;  // in parents
    const Included* part;
  };
  Extent extent;
  std::vector<Parent> parents;
  std::vector<List> lists;
  lists.push_back({&descriptions, 1, kNoParent, nullptr});
  while (!lists.empty()) {
    const List list = lists.back();
    lists.pop_back();
    if (!list.list->is_array()) {
      continue;
    }
    for (const auto& raw : *list.list) {
      // Entries that are not objects count too, because Step spends one unit on each of them
      // before BuildOne reports the fault.
      ++extent.objects;
      extent.depth = std::max(extent.depth, list.depth);
      if (!raw.is_object()) {
        continue;
      }
      // Parts are read before the children are looked up, since a part can bring children that
      // need measuring and may have includes of their own.
      const Included* own = ReadParts(raw, parents, list.parent, list.part);
      const nlohmann::json& description = own != nullptr ? own->entry : raw;
      if (const auto children = description.find("children"); children != description.end()) {
        // Parents are linked by index because the vector may move its elements as it grows.
        parents.push_back({&description, list.parent});
        lists.push_back(
            {&*children, list.depth + 1, parents.size() - 1, own != nullptr ? own : list.part});
      }
    }
  }
  return extent;
}

// Built only for a message: paths of deep trees are long.
std::string SceneBuilder::DescriptionPath(const std::vector<Parent>& parents, std::size_t parent,
                                          const nlohmann::json& description) {
  std::string path = NameOf(description);
  // Walks from the nearest parent to the root, putting each name in front: "Button",
  // "Panel/Button", "Canvas/Panel/Button".
  for (std::size_t at = parent; at != kNoParent; at = parents[at].parent) {
    path = NameOf(*parents[at].description) + "/" + path;
  }
  return path;
}

// Reads the part of the description itself, then those of its components. Returns just the
// description's own part, or null when it has none or the include failed; component parts are
// found later through included_.
const SceneBuilder::Included* SceneBuilder::ReadParts(const nlohmann::json& description,
                                                      const std::vector<Parent>& parents,
                                                      std::size_t parent, const Included* within) {
  const Included* own = nullptr;
  // Called just where an include is found, so descriptions without one do not pay for building a
  // path.
  const auto where = [&] {
    context_.SetObject(nullptr, DescriptionPath(parents, parent, description));
    if (within != nullptr) {
      context_.SetIncluded(within->path);
    }
  };
  if (description.contains("include")) {
    where();
    // After a failed include own is null and the walk goes on with the bare description, so faults
    // in its components are reported too.
    own = Include(description, true, within);
  }
  const nlohmann::json& joined = own != nullptr ? own->entry : description;
  const auto components = joined.find("components");
  if (components == joined.end() || !components->is_array()) {
    return own;
  }
  // The list is the part's unless the description authors it itself.
  const Included* listWithin = own != nullptr && !description.contains("components") ? own : within;
  for (const auto& entry : *components) {
    if (entry.is_object() && entry.contains("include")) {
      where();
      const auto type = entry.find("type");
      context_.SetPart(type != entry.end() && type->is_string() ? type->get<std::string>() : "");
      Include(entry, false, listWithin);
    }
  }
  return own;
}

// With joined set, the entry's other keys are copied into the part, giving one complete
// description. Without it the part is kept apart, and ReadComponents reads entry and part one
// after the other. Either way a key present in both is an error, so neither side silently
// overrides the other.
const SceneBuilder::Included* SceneBuilder::Include(const nlohmann::json& entry, bool joined,
                                                    const Included* within) {
  const nlohmann::json& name = entry["include"];
  if (!name.is_string()) {
    context_.Fail("\"include\" must be a resource path");
    return nullptr;
  }
  const std::string path = name.get<std::string>();
  // A part that comes back to itself would never end.
  std::string chain = "'" + path + "'";
  // Follows the within links outwards. If A includes B and B includes A, the chain grows from 'A'
  // to 'B' -> 'A' and then 'A' -> 'B' -> 'A', where the match stops it.
  for (const Included* outer = within; outer != nullptr; outer = outer->within) {
    chain = "'" + outer->path + "' -> " + chain;
    if (outer->path == path) {
      context_.Fail("a scene part cannot include itself: " + chain);
      return nullptr;
    }
  }
  std::string error;
  nlohmann::json part = engine_.Assets().ReadPart(path, error);
  if (part.is_discarded()) {
    context_.Fail("cannot include '" + path + "': " + error);
    return nullptr;
  }
  for (const auto& [key, value] : entry.items()) {
    if (key == "include") {
      continue;
    }
    if (part.contains(key)) {
      context_.Fail("\"" + key + "\" is authored both here and in '" + path + "'");
      return nullptr;
    }
    if (joined) {
      part[key] = value;
    }
  }
  // Parts nested in this one keep the returned pointer as their within link, so included_ must not
  // move its elements when it grows.
  return &included_.emplace(&entry, Included{path, std::move(part), within}).first->second;
}

float SceneBuilder::Progress() const {
  // With nothing to build the result is 1, which also avoids dividing by zero.
  return total_ == 0 ? 1.0f : static_cast<float>(built_) / static_cast<float>(total_);
}

// Builds at most budget objects per call. The queue is first in, first out, so a parent exists
// before its children and siblings keep their authored order.
bool SceneBuilder::Step(std::size_t budget) {
  for (std::size_t n = 0; n < budget && !queue_.empty(); ++n) {
    // Copied, because pop_front destroys the queue's element.
    const Work work = queue_.front();
    queue_.pop_front();
    BuildOne(work);
    ++built_;
  }
  return Done();
}

void SceneBuilder::BuildOne(const Work& work) {
  // Finds the part Measure read for this very entry. Without one, the object still counts as
  // inside the part its parent's list came from, so that messages name the right file.
  const auto included = included_.find(work.description);
  const bool own = included != included_.end();
  const nlohmann::json& d = own ? included->second.entry : *work.description;
  const Included* part = own ? &included->second : work.part;
  const std::string name = d.is_object() ? NameOf(d) : std::string();
  const auto where = [&](SceneObject* object, std::string path) {
    context_.SetObject(object, std::move(path));
    if (part != nullptr) {
      context_.SetIncluded(part->path);
    }
  };
  where(nullptr, PathOf(work.parent, name));
  if (name.empty()) {
    context_.Fail("an object needs a \"name\"");
    // No object is made and the children are not queued, as they would have no parent to hang
    // from.
    return;
  }
  auto owned = std::make_unique<SceneObject>(engine_, name);
  // Moving the owning pointer does not move the object, so this reference stays good after the
  // object is handed to its parent or to roots_.
  SceneObject& object = *owned;
  if (work.parent != nullptr) {
    object.parent_ = work.parent;
    work.parent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  where(&object, object.Path());
  for (const auto& [key, value] : d.items()) {
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
      // Building goes on after a fault like this, so one run can report several.
      context_.Fail("unknown key '" + key + "'");
    }
  }
  Transform& t = object.LocalTransform();
  if (d.contains("tag")) {
    std::string tag;
    ReadAuthored(d["tag"], tag, context_);
    object.SetTag(std::move(tag));
  }
  if (d.contains("layer")) {
    ReadAuthored(d["layer"], object.layer, context_);
    if (object.layer < 0 || object.layer > 31) {
      context_.Fail("\"layer\" must be 0 to 31");
    }
  }
  if (d.contains("active")) {
    ReadAuthored(d["active"], object.activeSelf_, context_);
  }
  if (d.contains("position")) {
    ReadAuthored(d["position"], t.localPosition, context_);
  }
  if (d.contains("rotation")) {
    glm::vec3 degrees{0.0f};
    ReadAuthored(d["rotation"], degrees, context_);
    // Rotations are authored as Euler angles in degrees and stored as a rotation value. Without
    // the key the transform keeps its default, as with position and scale.
    t.localRotation = RotationFromEulerDegrees(degrees);
  }
  if (d.contains("scale")) {
    ReadAuthored(d["scale"], t.localScale, context_);
  }
  if (d.contains("components")) {
    ReadComponents(object, d["components"], part);
  }
  if (d.contains("children")) {
    if (!d["children"].is_array()) {
      context_.Fail("\"children\" must be a list");
      return;
    }
    for (const auto& child : d["children"]) {
      // The address must be that of the child inside d itself, the same JSON that Measure walked;
      // a pointer to a copy would miss its entry in included_.
      queue_.push_back({&child, &object, part});
    }
  }
}

// A faulty entry is reported and skipped, so the components after it are still created in authored
// order.
void SceneBuilder::ReadComponents(SceneObject& object, const nlohmann::json& list,
                                  const Included* part) {
  if (!list.is_array()) {
    context_.Fail("\"components\" must be a list");
    return;
  }
  for (const auto& entry : list) {
    // Clears the component named by the previous entry, so a fault found before this one's type is
    // known is not put down to it.
    context_.SetPart({});
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      context_.Fail("a component needs a \"type\"");
      continue;
    }
    const std::string& typeName = entry["type"].get_ref<const std::string&>();
    const ComponentType* type = engine_.Registry().Find(typeName);
    if (type == nullptr) {
      context_.Fail("unknown component type '" + typeName + "'");
      continue;
    }
    std::unique_ptr<Component> component = type->Create();
    Component& ref = *component;
    ref.owner_ = &object;
    object.components_.push_back(std::move(component));
    type->ReadFields(ref, entry, context_);
    // The second pass fills the same component from the part. Include has refused shared keys, so
    // it cannot overwrite a field the entry set. The context names the part meanwhile and then
    // returns to the surrounding one.
    if (const auto included = included_.find(&entry); included != included_.end()) {
      context_.SetIncluded(included->second.path);
      type->ReadFields(ref, included->second.entry, context_);
      context_.SetIncluded(part != nullptr ? part->path : std::string());
    }
  }
}

// "." is the asking object, "./A/B" is looked up below it, and other paths start at a root built
// here.
SceneObject* SceneBuilder::Lookup(const std::vector<std::unique_ptr<SceneObject>>& roots,
                                  std::string_view path, SceneObject& from) {
  if (path == ".") {
    return &from;
  }
  if (path.starts_with("./")) {
    return from.FindChild(path.substr(2));
  }
  const std::vector<std::string_view> names = SplitPath(path);
  if (names.empty()) {
    return nullptr;
  }
  for (const auto& root : roots) {
    if (root->Name() == names.front()) {
      // For "Canvas/Panel" the slash is at 6, so the root is asked for "Panel". The first root
      // with the name decides; later ones that share it are not tried.
      const std::size_t rest = path.find('/');
      return rest == std::string_view::npos ? root.get() : root->FindChild(path.substr(rest + 1));
    }
  }
  return nullptr;
}

std::vector<std::unique_ptr<SceneObject>> SceneBuilder::Finish() {
  // References wait until now because an object may name one that is built after it. This has to
  // come before roots_ is moved out, since Lookup searches it.
  context_.ResolveDeferred(
      [this](std::string_view path, SceneObject& from) { return Lookup(roots_, path, from); });
  if (!context_.Ok()) {
    return {};
  }
  return std::move(roots_);
}

}  // namespace engine
