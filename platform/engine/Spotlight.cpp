/*
 * Finds the spotlight in force and decides which objects it blocks. Both questions are answered
 * from one flat list of shown objects, built afresh at each call, where a later index means drawn
 * later. Nothing is cached, so objects shown, hidden or moved between calls are taken into
 * account.
 */
#include "platform/engine/Spotlight.h"

#include <vector>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace engine {
namespace {

// The shown objects of the loaded scenes in draw order.
void CollectShown(SceneObject& object, std::vector<const SceneObject*>& out) {
  // Stopping here leaves out the whole subtree, so testing the object's own flag is enough when
  // the walk starts at a root.
  if (!object.ActiveSelf()) {
    return;
  }
  out.push_back(&object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    CollectShown(*object.Child(i), out);
  }
}

std::vector<const SceneObject*> ShownInDrawOrder(const Engine& engine) {
  std::vector<const SceneObject*> shown;
  for (const Scene* scene : engine.LoadedScenes()) {
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
      CollectShown(*scene->Root(i), shown);
    }
  }
  return shown;
}

// Climbs the parents from the object itself, so an object counts as within itself.
bool IsWithin(const SceneObject& object, const SceneObject& ancestor) {
  for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    if (at == &ancestor) {
      return true;
    }
  }
  return false;
}

}  // namespace

const ComponentType& Spotlight::StaticType() {
  static const ComponentType type = ComponentType::Define<Spotlight>("Spotlight")
                                        .RequiredField("target", &Spotlight::target)
                                        .Field("targetTakesPresses", &Spotlight::targetTakesPresses)
                                        .Field("ringColor", &Spotlight::ringColor);
  return type;
}

SceneObject* Spotlight::Target() const {
  SceneObject* object = GetEngine().FindByPath(target);
  return object != nullptr && object->ActiveInHierarchy() ? object : nullptr;
}

Spotlight* Spotlight::Topmost(const Engine& engine) {
  Spotlight* last = nullptr;
  for (const SceneObject* object : ShownInDrawOrder(engine)) {
    if (auto* spotlight = object->GetComponent<Spotlight>()) {
      last = spotlight;
    }
  }
  return last;
}

bool Spotlight::Covers(const Engine& engine, const SceneObject& object) {
  const std::vector<const SceneObject*> shown = ShownInDrawOrder(engine);
  const Spotlight* spotlight = nullptr;
  std::size_t spotlightAt = 0;
  // Past the end means not found, so an object that is not shown is never covered.
  std::size_t objectAt = shown.size();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (auto* found = shown[i]->GetComponent<Spotlight>()) {
      spotlight = found;
      spotlightAt = i;
    }
    if (shown[i] == &object) {
      objectAt = i;
    }
  }
  // The spotlight's own object and its children stand at or after spotlightAt and stay free. With
  // Canvas at 0, Play at 1 and the spotlight at 2, the first two go on to the target test.
  if (spotlight == nullptr || objectAt >= spotlightAt) {
    return false;
  }
  const SceneObject* target = spotlight->Target();
  // A target that is missing or hidden exempts nothing.
  return !(spotlight->targetTakesPresses && target != nullptr && IsWithin(object, *target));
}

}  // namespace engine
