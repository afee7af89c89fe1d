// Base of every component. The engine calls the hooks in this fixed order:
//
//   OnCreate   once, when the object is first shown in the hierarchy (at once for an object
//              created shown; later for one created hidden; never for one removed unseen).
//   OnShow     every time the object becomes shown in the hierarchy, right after OnCreate the
//              first time. Within one object, components in order; parents before children.
//   OnStart    once, at the start of the first frame in which the component is shown, before
//              any OnUpdate of that frame.
//   OnPhysicsStep  every fixed physics step (1/60 s of game time) while shown.
//   OnUpdate   every frame while shown, in the order the components were created.
//   (due delayed calls, then due routines, then end-of-frame routines)
//   OnHide     every time the object stops being shown, also just before removal. Hiding stops
//              the component's routines; its delayed and repeating calls go on.
//   OnRemove   once, when the object is removed, if OnCreate ran. Every routine and call of the
//              component ends with it.
//   OnTriggerEnter / OnTriggerExit  from the physics step, when a trigger zone is touched.
//
// A hook may show, hide, create or remove objects; the engine re-checks each object's state
// before every call, so a changed tree is never walked stale.
#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/Routine.h"
#include "platform/engine/Scheduler.h"

namespace engine {

class ComponentType;
class Engine;
class SceneObject;

class Component {
 public:
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The authored type, from the type's binding table.
  virtual const ComponentType& Type() const = 0;

  SceneObject& Owner() const { return *owner_; }
  Engine& GetEngine() const;
  bool IsCreated() const { return created_; }
  bool IsShown() const { return shown_; }

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnShow() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnUpdate() {}
  virtual void OnHide() {}
  virtual void OnRemove() {}
  virtual void OnTriggerEnter(SceneObject& /*other*/) {}
  virtual void OnTriggerExit(SceneObject& /*other*/) {}

  // Routines and calls owned by this component.
  RoutineId StartRoutine(Routine routine);
  void StopRoutines();
  CallId CallAfter(GameSeconds delay, std::function<void()> fn);
  CallId CallAfter(RealSeconds delay, std::function<void()> fn);
  CallId CallEvery(GameSeconds firstDelay, GameSeconds interval, std::function<void()> fn);
  void CancelCalls();

 private:
  friend class SceneObject;
  friend class SceneBuilder;
  friend class Engine;
  friend class Collider;

  SceneObject* owner_ = nullptr;
  bool created_ = false;
  bool shown_ = false;
  bool started_ = false;
  bool removed_ = false;
};

}  // namespace engine
