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

constexpr std::array<std::string_view, 9> kObjectKeys = {
    "name", "tag", "active", "layer", "position", "rotation", "scale", "components", "children"};

struct Extent {
  std::size_t objects = 0;
  int depth = 0;  // levels of objects: 1 for roots without children
};

// With a stack of its own: until it is measured, authored nesting has no bound.
Extent Measure(const nlohmann::json& descriptions) {
  Extent extent;
  std::vector<std::pair<const nlohmann::json*, int>> lists{{&descriptions, 1}};
  while (!lists.empty()) {
    const auto [list, depth] = lists.back();
    lists.pop_back();
    if (!list->is_array()) {
      continue;
    }
    for (const auto& description : *list) {
      ++extent.objects;
      extent.depth = std::max(extent.depth, depth);
      if (!description.is_object()) {
        continue;
      }
      if (const auto children = description.find("children"); children != description.end()) {
        lists.push_back({&*children, depth + 1});
      }
    }
  }
  return extent;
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
  if (extent.depth > kMaxDepth) {
    context_.Fail("objects nest " + std::to_string(extent.depth) + " levels deep, more than the " +
                  std::to_string(kMaxDepth) + " allowed");
    return;
  }
  total_ = extent.objects;
  for (const auto& description : descriptions) {
    queue_.push_back({&description, nullptr});
  }
}

float SceneBuilder::Progress() const {
  return total_ == 0 ? 1.0f : static_cast<float>(built_) / static_cast<float>(total_);
}

bool SceneBuilder::Step(std::size_t budget) {
  for (std::size_t n = 0; n < budget && !queue_.empty(); ++n) {
    const Work work = queue_.front();
    queue_.pop_front();
    BuildOne(work);
    ++built_;
  }
  return Done();
}

void SceneBuilder::BuildOne(const Work& work) {
  const nlohmann::json& d = *work.description;
  const std::string name = d.is_object() && d.contains("name") && d["name"].is_string()
                               ? d["name"].get<std::string>()
                               : std::string();
  context_.SetObject(nullptr, PathOf(work.parent, name));
  if (name.empty()) {
    context_.Fail("an object needs a \"name\"");
    return;
  }
  auto owned = std::make_unique<SceneObject>(engine_, name);
  SceneObject& object = *owned;
  if (work.parent != nullptr) {
    object.parent_ = work.parent;
    work.parent->children_.push_back(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  context_.SetObject(&object, object.Path());
  for (const auto& [key, value] : d.items()) {
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), key) == kObjectKeys.end()) {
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
    t.localRotation = RotationFromEulerDegrees(degrees);
  }
  if (d.contains("scale")) {
    ReadAuthored(d["scale"], t.localScale, context_);
  }
  if (d.contains("components")) {
    ReadComponents(object, d["components"]);
  }
  if (d.contains("children")) {
    if (!d["children"].is_array()) {
      context_.Fail("\"children\" must be a list");
      return;
    }
    for (const auto& child : d["children"]) {
      queue_.push_back({&child, &object});
    }
  }
}

void SceneBuilder::ReadComponents(SceneObject& object, const nlohmann::json& list) {
  if (!list.is_array()) {
    context_.Fail("\"components\" must be a list");
    return;
  }
  for (const auto& entry : list) {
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
  }
}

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
      const std::size_t rest = path.find('/');
      return rest == std::string_view::npos ? root.get() : root->FindChild(path.substr(rest + 1));
    }
  }
  return nullptr;
}

std::vector<std::unique_ptr<SceneObject>> SceneBuilder::Finish() {
  context_.ResolveDeferred(
      [this](std::string_view path, SceneObject& from) { return Lookup(roots_, path, from); });
  if (!context_.Ok()) {
    return {};
  }
  return std::move(roots_);
}

}  // namespace engine
