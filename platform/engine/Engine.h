// The headless engine core: clocks (game, real and wall), the frame loop, scenes and their objects,
// timed continuations, resources, settings, input, audio state and the device services. A window
// host and a headless host both drive it through RunFrame; nothing here touches a window.
//
// One frame, in this order:
//   1. the clocks advance (BeginFrame);
//   2. a back key press goes to the cover or the topmost shown dialog, if any (BackKey);
//   3. OnStart of every component shown since the last frame;
//   4. the physics steps due at the fixed 1/60 s step: OnPhysicsStep of every shown component,
//      then the physics world's step with its trigger reports;
//   5. OnUpdate of every shown component, in creation order;
//   6. due delayed and repeating calls, then due routines (Scheduler::RunDue);
//   7. end-of-frame routines;
//   8. removed objects are freed;
//   9. a requested scene replaces the active one (its objects are created and shown now and
//      start in the next frame), or a background load builds its next slice;
//  10. the one-frame key presses are cleared.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/AudioMixer.h"
#include "platform/engine/BackKey.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/InputBindings.h"
#include "platform/engine/InputState.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoad.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/SettingsStore.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"

namespace engine {

class SceneBuilder;

class Engine {
 public:
  Engine(const Clock& clock, const ComponentRegistry& registry, std::filesystem::path assetsDir);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  GameTime& Time() { return time_; }
  // The date and time of day. Unless the host gives it another source (UseSource), it starts
  // at the machine's and moves on with the engine's real-time clock.
  WallClock& Wall() { return wallClock_; }
  Scheduler& Timers() { return scheduler_; }
  SettingsStore& Settings() { return settings_; }
  Resources& Assets() { return resources_; }
  const Resources& Assets() const { return resources_; }
  InputState& Input() { return input_; }
  // The player's controls, which the window's input reads and the settings panel changes.
  InputBindings& Bindings() { return bindings_; }
  AudioMixer& Audio() { return audio_; }
  Application& App() { return app_; }
  BackKey& Back() { return back_; }
  PhysicsWorld& Physics() { return physics_; }
  // The run's random numbers; seeded the same at every start, so runs repeat exactly.
  std::mt19937& Random() { return random_; }
  const ComponentRegistry& Registry() const { return registry_; }

  void RunFrame();

  // Scenes. A load requested during a frame happens at the end of that frame; outside a frame
  // (before the first one) at once. A scene that cannot be loaded is reported with an error
  // line naming it and the place in its data, and the current scene stays.
  void LoadScene(std::string_view name);
  // Loads the scene over the coming frames (see SceneLoad). Any load that replaces the active
  // scene first ends the background loads still under way.
  std::shared_ptr<const SceneLoad> LoadSceneInBackground(std::string_view name);
  // Objects a background load builds per frame.
  static constexpr std::size_t kObjectsPerFrame = 48;
  Scene* ActiveScene() const { return activeScene_.get(); }
  // Builds a scene's objects from its data without making them live: no hook runs on them.
  // nullptr, with error lines, when the scene cannot be loaded.
  std::unique_ptr<Scene> BuildScene(std::string_view name);
  std::string ActiveSceneName() const;
  // Loaded scenes for lookups and listings: the active one, then the objects kept across
  // scene changes.
  std::vector<const Scene*> LoadedScenes() const;

  // Objects. A new object is a root of the active scene unless given a parent.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // Copies a template under parent (nullptr: a root of the active scene). Returns nullptr,
  // with an error line, when the template's data is faulty.
  struct Placement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  // The copy is placed (in world space) before any of its hooks run.
  SceneObject* Instantiate(const Template& source, SceneObject* parent = nullptr,
                           std::optional<Placement> placement = std::nullopt);
  // Hides, removes and detaches at once; the memory is freed at the end of the frame, so the
  // caller (often a hook of the object itself) may go on using it until then.
  void Remove(SceneObject& object);
  // Removes every child of the object at once, as Remove does, last child first; the object
  // itself stays. For lists rebuilt from a template.
  void RemoveChildren(SceneObject& object);
  // Moves a root object into the scene of objects that survive scene changes.
  void KeepAcrossScenes(SceneObject& object);

  // First shown object with the name or tag, searching the loaded scenes depth first.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  // An object by path from a root of a loaded scene, hidden ones included.
  SceneObject* FindByPath(std::string_view path) const;

 private:
  friend class SceneObject;

  void RegisterCreated(Component& component);
  void RunStarts();
  void RunUpdates();
  void RunPhysicsSteps();
  void FreeRemoved();
  struct BackgroundLoad;

  void ApplySceneRequest();
  void StepBackgroundLoads();
  bool ReplaceActiveScene(const std::string& name);
  void SwapInScene(std::unique_ptr<Scene> scene);
  std::unique_ptr<Scene> FinishBuild(SceneBuilder& builder, const std::string& name);
  void Activate(SceneObject& root);
  std::unique_ptr<SceneObject> Detach(SceneObject& object);
  SceneObject* FindFirst(const std::function<bool(const SceneObject&)>& match) const;

  GameTime time_;
  RunWallClock runWallClock_;
  WallClock wallClock_;
  PhysicsWorld physics_;
  Scheduler scheduler_;
  const ComponentRegistry& registry_;
  Resources resources_;
  SettingsStore settings_;
  InputState input_;
  InputBindings bindings_{settings_};
  AudioMixer audio_{settings_};
  Application app_;
  BackKey back_;
  std::mt19937 random_{20261222u};

  std::unique_ptr<Scene> activeScene_;
  Scene persistent_{"DontDestroyOnLoad"};
  std::optional<std::string> requestedScene_;
  std::vector<std::unique_ptr<BackgroundLoad>> backgroundLoads_;
  std::vector<Component*> components_;  // created components, in creation order
  std::vector<std::unique_ptr<SceneObject>> removed_;
  // A scene came in: once the one before is freed, the allocator gives back what the two of
  // them and the load freed.
  bool sceneReplaced_ = false;
  bool inFrame_ = false;
};

}  // namespace engine
