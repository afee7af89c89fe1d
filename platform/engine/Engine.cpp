/*
 * Drives the frame and owns the objects' life cycle. Objects come from CreateObject, a template or
 * a scene build, are made live, and leave through Remove, which parks them in removed_ until
 * FreeRemoved. The passes walk components_ by index and test each component's flags, because hooks
 * may create, hide or remove components in the middle of a pass. Scene changes wait for the end of
 * a frame: both a direct request and a finished background load end in SwapInScene.
 */
#include "platform/engine/Engine.h"

#include <malloc.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/SceneBuilder.h"

namespace engine {

// One queued load, carried from frame to frame. The document is declared before the builder made
// from its objects, so it is destroyed after it.
struct Engine::BackgroundLoad {
  std::shared_ptr<SceneLoad> handle;
  nlohmann::json document;
  std::unique_ptr<SceneBuilder> builder;
  bool shownFull = false;  // one whole frame at 0.9 has passed, so a full bar was drawn
};

// The first scene is empty and unnamed, so activeScene_ is never null and objects can be created
// before any load. time_ is declared ahead of scheduler_, which is built from it.
Engine::Engine(const Clock& clock, const ComponentRegistry& registry,
               std::filesystem::path assetsDir)
    : time_(clock),
      runWallClock_(clock, SystemWallClock().Now()),
      wallClock_(runWallClock_),
      scheduler_(time_),
      registry_(registry),
      resources_(std::move(assetsDir)),
      activeScene_(std::make_unique<Scene>("")) {}

Engine::~Engine() {
  // Half-built objects go first; they were never made live, so they have no hooks to run.
  backgroundLoads_.clear();
  // Objects go first and properly, so every OnRemove runs while the services still exist.
  inFrame_ = true;
  for (Scene* scene : {activeScene_.get(), &persistent_}) {
    while (scene->RootCount() > 0) {
      Remove(*scene->Root(scene->RootCount() - 1));
    }
  }
  FreeRemoved();
}

// Freeing comes before the scene change, so what a swap removes here lives until the next frame's
// FreeRemoved. A direct request is applied before the background loads are stepped, since a
// successful one ends them all. Key presses are cleared last, so hooks run by a scene change still
// see them.
void Engine::RunFrame() {
  inFrame_ = true;
  time_.BeginFrame();
  back_.Route(*this);
  RunStarts();
  RunPhysicsSteps();
  RunUpdates();
  scheduler_.RunDue();
  scheduler_.RunEndOfFrame();
  FreeRemoved();
  ApplySceneRequest();
  StepBackgroundLoads();
  input_.EndFrame();
  inFrame_ = false;
}

void Engine::RegisterCreated(Component& component) {
  components_.push_back(&component);
}

void Engine::RunStarts() {
  // By index: a start may create components, which start in this same pass.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->removed_ && c->shown_ && !c->started_) {
      // A component hidden at this point keeps started_ false and gets its OnStart in the first
      // pass that finds it shown.
      c->started_ = true;
      c->OnStart();
    }
  }
}

void Engine::RunPhysicsSteps() {
  // A slow frame can owe several steps and a fast one none. Hooks run before each world step, so
  // what they set takes effect in that same step.
  for (int steps = time_.TakePhysicsSteps(); steps > 0; --steps) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = components_[i];
      if (!c->removed_ && c->shown_ && c->started_) {
        c->OnPhysicsStep();
      }
    }
    physics_.Step(GameTime::kPhysicsStepSeconds);
  }
}

void Engine::RunUpdates() {
  // Components created during this pass get their first update next frame, after OnStart.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (!c->removed_ && c->shown_ && c->started_) {
      c->OnUpdate();
    }
  }
}

void Engine::FreeRemoved() {
  if (!removed_.empty()) {
    // The list is filtered before the objects are destroyed, because the filter reads removed_
    // from components that those objects own.
    std::erase_if(components_, [](const Component* c) { return c->removed_; });
    removed_.clear();
  }
  // glibc keeps freed pages that lie below live ones; a level's data parsed and built, and the
  // menus let go, leave megabytes of them, which would count in the game's memory for good.
  if (sceneReplaced_) {
    sceneReplaced_ = false;
    malloc_trim(0);
  }
}

// Hands over ownership of a child or a root together with its subtree. Gives null for an object
// with neither parent nor scene, such as one already detached, so callers test the result.
std::unique_ptr<SceneObject> Engine::Detach(SceneObject& object) {
  std::unique_ptr<SceneObject> owned;
  if (SceneObject* parent = object.parent_) {
    auto& siblings = parent->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [&object](const auto& child) { return child.get() == &object; });
    owned = std::move(*it);
    siblings.erase(it);
    object.parent_ = nullptr;
  } else if (object.scene_ != nullptr) {
    owned = object.scene_->TakeRoot(object);
  }
  return owned;
}

// Works in phases: mark the subtree, run the hide hooks, run the remove hooks, then detach.
// Detaching last lets the hooks still reach their parents. The raw pointers gathered here stay
// valid throughout, since memory is freed only in FreeRemoved.
void Engine::Remove(SceneObject& object) {
  if (object.removed_) {
    return;
  }
  std::vector<SceneObject*> subtree;
  object.CollectSubtree(subtree);
  std::vector<Component*> shown;
  std::vector<Component*> created;
  for (SceneObject* node : subtree) {
    node->removed_ = true;
    // Whoever looks the object up through its anchor finds null from here on, even while the hooks
    // below run.
    node->anchor_->object = nullptr;
    for (const auto& component : node->components_) {
      component->removed_ = true;
      // Stops the component's timed calls and routines, so none of them fires on a removed
      // component later in the frame.
      scheduler_.StopAll(component.get());
      if (component->shown_) {
        shown.push_back(component.get());
      }
      // A component that was never created gets no OnRemove, and one that is created but hidden
      // gets OnRemove without OnHide.
      if (component->created_) {
        created.push_back(component.get());
      }
    }
  }
  // Hooks run after the whole subtree is marked, so a hook that removes again does nothing.
  for (Component* component : shown) {
    component->shown_ = false;
    component->OnHide();
  }
  for (Component* component : created) {
    component->OnRemove();
  }
  if (std::unique_ptr<SceneObject> owned = Detach(object)) {
    // Only the top object is stored; it owns its children, so the whole subtree is freed with it.
    removed_.push_back(std::move(owned));
  }
}

void Engine::RemoveChildren(SceneObject& object) {
  // Remove detaches at once, so the count falls with every call.
  while (object.ChildCount() > 0) {
    Remove(*object.Child(object.ChildCount() - 1));
  }
}

// A child is cut from its parent and becomes a root here, taking its subtree along. SwapInScene
// removes only the active scene's roots, which is why objects held here survive.
void Engine::KeepAcrossScenes(SceneObject& object) {
  if (object.removed_ || object.OwningScene() == &persistent_) {
    return;
  }
  if (std::unique_ptr<SceneObject> owned = Detach(object)) {
    persistent_.AddRoot(std::move(owned));
  }
}

SceneObject& Engine::CreateObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  owned->live_ = true;
  // Taken before the move: ownership passes on, but the object stays at its address, so the
  // reference remains good.
  SceneObject& object = *owned;
  if (parent != nullptr) {
    object.parent_ = parent;
    parent->children_.push_back(std::move(owned));
  } else {
    activeScene_->AddRoot(std::move(owned));
  }
  return object;
}

// Marks the whole subtree live before the show pass, so no hook meets a half-live tree. A root
// that is inactive, or sits under an inactive parent, becomes live without being shown.
void Engine::Activate(SceneObject& root) {
  std::vector<SceneObject*> subtree;
  root.CollectSubtree(subtree);
  for (SceneObject* node : subtree) {
    node->live_ = true;
  }
  if (root.ActiveInHierarchy()) {
    root.ShowPass();
  }
}

SceneObject* Engine::Instantiate(const Template& source, SceneObject* parent,
                                 std::optional<Placement> placement) {
  SceneBuilder builder(*this, "template '" + source.path + "'", source.roots);
  // No limit on the step, so the whole template is built within this call.
  builder.Step(SIZE_MAX);
  std::vector<std::unique_ptr<SceneObject>> roots = builder.Finish();
  if (roots.size() != 1) {
    for (const std::string& error : builder.Context().Errors()) {
      LogError("Cannot create " + error);
    }
    return nullptr;
  }
  SceneObject& object = *roots.front();
  if (parent != nullptr) {
    object.parent_ = parent;
    parent->children_.push_back(std::move(roots.front()));
  } else {
    activeScene_->AddRoot(std::move(roots.front()));
  }
  // Placed after it has its parent, because a world position depends on the parent, and before
  // Activate, so the first hooks see the final place.
  if (placement) {
    object.SetPosition(placement->position);
    object.SetRotation(placement->rotation);
  }
  Activate(object);
  return &object;
}

void Engine::LoadScene(std::string_view name) {
  if (inFrame_) {
    // One slot, so the last request in a frame wins: asking for A and then B builds only B.
    requestedScene_ = std::string(name);
  } else {
    inFrame_ = true;  // a load started by the activation waits for the end of the next frame
    ReplaceActiveScene(std::string(name));
    inFrame_ = false;
  }
}

void Engine::ApplySceneRequest() {
  if (!requestedScene_) {
    return;
  }
  const std::string name = std::move(*requestedScene_);
  // Emptied before the swap, so a request made by a hook of the incoming scene is kept for the
  // next frame.
  requestedScene_.reset();
  ReplaceActiveScene(name);
}

namespace {

// The scene's document, or a discarded value after the error line.
nlohmann::json ReadSceneDocument(const Resources& resources, const std::string& name) {
  const std::filesystem::path path = resources.ScenePath(name);
  if (path.empty()) {
    LogError("Cannot load scene '" + name + "': not a scene name");
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  std::string error;
  nlohmann::json document = ReadAuthoredJson(path, error);
  // A failed read is already discarded and is returned as it is. A readable document of the wrong
  // shape is not, so that branch has to make a discarded value.
  if (document.is_discarded()) {
    LogError("Cannot load scene '" + name + "': " + error);
  } else if (!document.is_object() || !document.contains("objects")) {
    LogError("Cannot load scene '" + name + "': expected an object with \"objects\"");
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  return document;
}

}  // namespace

std::unique_ptr<Scene> Engine::FinishBuild(SceneBuilder& builder, const std::string& name) {
  // Errors are checked after Finish, so those it reports count too. On failure the roots are
  // simply freed.
  std::vector<std::unique_ptr<SceneObject>> roots = builder.Finish();
  if (!builder.Context().Ok()) {
    for (const std::string& message : builder.Context().Errors()) {
      LogError("Cannot load " + message);
    }
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(name);
  for (auto& root : roots) {
    scene->AddRoot(std::move(root));
  }
  return scene;
}

std::unique_ptr<Scene> Engine::BuildScene(std::string_view name) {
  const std::string sceneName(name);
  const nlohmann::json document = ReadSceneDocument(resources_, sceneName);
  if (document.is_discarded()) {
    return nullptr;
  }
  // Indexing a const document with an absent key is undefined, so this relies on ReadSceneDocument
  // having checked for "objects".
  SceneBuilder builder(*this, "scene '" + sceneName + "'", document["objects"]);
  builder.Step(SIZE_MAX);
  return FinishBuild(builder, sceneName);
}

bool Engine::ReplaceActiveScene(const std::string& name) {
  // Built in full before the current scene is touched, so a faulty scene leaves the current one
  // running.
  std::unique_ptr<Scene> scene = BuildScene(name);
  if (!scene) {
    return false;
  }
  SwapInScene(std::move(scene));
  return true;
}

void Engine::SwapInScene(std::unique_ptr<Scene> scene) {
  for (auto& load : backgroundLoads_) {
    // Callers may hold the handle after its load is gone; the flag tells them it will not finish.
    load->handle->failed_ = true;
  }
  backgroundLoads_.clear();
  while (activeScene_->RootCount() > 0) {
    Remove(*activeScene_->Root(activeScene_->RootCount() - 1));
  }
  // Freed at the end of the next frame, not now: the caller (a button pressed between frames)
  // may be one of the removed components and still be running.
  activeScene_ = std::move(scene);
  sceneReplaced_ = true;
  // The roots are copied first, because hooks run by Activate may add or remove roots. A root
  // removed by an earlier one's hook is skipped, and its memory is still valid for the test.
  std::vector<SceneObject*> roots;
  for (std::size_t i = 0; i < activeScene_->RootCount(); ++i) {
    roots.push_back(activeScene_->Root(i));
  }
  for (SceneObject* root : roots) {
    if (!root->removed_) {
      Activate(*root);
    }
  }
}

// Only queues the load. The data is read at the end of a frame, so a wrong name still returns a
// handle, which later reports failure.
std::shared_ptr<const SceneLoad> Engine::LoadSceneInBackground(std::string_view name) {
  auto load = std::make_unique<BackgroundLoad>();
  load->handle = std::make_shared<SceneLoad>(std::string(name));
  std::shared_ptr<const SceneLoad> handle = load->handle;
  backgroundLoads_.push_back(std::move(load));
  return handle;
}

void Engine::StepBackgroundLoads() {
  // Indexes: activating a scene clears the list.
  for (std::size_t i = 0; i < backgroundLoads_.size(); ++i) {
    BackgroundLoad& load = *backgroundLoads_[i];
    SceneLoad& handle = *load.handle;
    const std::string& name = handle.SceneName();
    if (!load.builder) {
      load.document = ReadSceneDocument(resources_, name);
      if (load.document.is_discarded()) {
        handle.failed_ = true;
        continue;
      }
      load.builder =
          std::make_unique<SceneBuilder>(*this, "scene '" + name + "'", load.document["objects"]);
    } else if (load.builder->Done() && !load.shownFull) {
      load.shownFull = true;
      // Waits one frame between the last slice and the swap, so the full bar can be drawn.
      continue;
    } else if (load.builder->Done()) {
      std::unique_ptr<Scene> scene = FinishBuild(*load.builder, name);
      if (!scene) {
        handle.failed_ = true;
        continue;
      }
      // Out of the list first: the swap ends every other load.
      const std::unique_ptr<BackgroundLoad> finished = std::move(backgroundLoads_[i]);
      backgroundLoads_.erase(backgroundLoads_.begin() + static_cast<std::ptrdiff_t>(i));
      SwapInScene(std::move(scene));
      // Set after the swap, so hooks of the new scene still see the load as unfinished. The local
      // owner keeps the handle alive even if the caller dropped it.
      finished->handle->progress_ = 1.0f;
      finished->handle->done_ = true;
      return;
    }
    load.builder->Step(kObjectsPerFrame);
    // Building fills the first nine tenths: half the work done shows as 0.45. The rest comes with
    // the swap.
    handle.progress_ = 0.9f * load.builder->Progress();
  }
  std::erase_if(backgroundLoads_, [](const auto& load) { return load->handle->failed_; });
}

std::string Engine::ActiveSceneName() const {
  return activeScene_->Name();
}

std::vector<const Scene*> Engine::LoadedScenes() const {
  // The active scene comes first, so it wins when a kept object has the same name, tag or path.
  return {activeScene_.get(), &persistent_};
}

SceneObject* Engine::FindFirst(const std::function<bool(const SceneObject&)>& match) const {
  SceneObject* found = nullptr;
  for (const Scene* scene : LoadedScenes()) {
    scene->ForEach([&](SceneObject& object) {
      // The walk cannot be stopped early, so after a hit the remaining objects are passed over
      // without calling match.
      if (found == nullptr && match(object)) {
        found = &object;
      }
    });
    if (found != nullptr) {
      break;
    }
  }
  return found;
}

SceneObject* Engine::Find(std::string_view name) const {
  return FindFirst(
      [name](const SceneObject& o) { return o.ActiveInHierarchy() && o.Name() == name; });
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
  return FindFirst([tag](const SceneObject& o) { return o.ActiveInHierarchy() && o.Tag() == tag; });
}

SceneObject* Engine::FindByPath(std::string_view path) const {
  for (const Scene* scene : LoadedScenes()) {
    if (SceneObject* found = scene->FindByPath(path)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace engine
