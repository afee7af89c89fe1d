// An authored event: calls of (target object, operation, argument) run in order when it fires,
// followed by the actions that code added (and preceded by the few that must come first). Calls are
// resolved and checked when the scene loads. An event that fires with a value (a slider's number, a
// tick box's flag, a colour picker's colour, a list's new and previous panel) may hand it to calls
// authored as dynamic instead of a fixed argument. Firing survives anything a call does: each call
// finds its target again, a removed target is skipped, and a changed list only affects the next
// firing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/ObjectRef.h"

namespace engine {

// Operations every object accepts, called without a component: "SetActive" (a flag).
struct ObjectOperation {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(SceneObject&, const EventArg&)> invoke;
};
const ObjectOperation* FindObjectOperation(std::string_view name);

class Event {
 public:
  struct Call {
    ObjectRef target;
    const ComponentType* type = nullptr;  // nullptr for an object operation
    const ComponentOperation* operation = nullptr;
    const ObjectOperation* objectOperation = nullptr;
    EventArg arg;
    bool dynamic = false;  // takes the value the event fires with
  };

  explicit Event(ArgKind valueKind = ArgKind::None) : valueKind_(valueKind) {}

  void Invoke() const { Invoke(EventArg{}); }
  // value must be of the event's value kind.
  void Invoke(const EventArg& value) const;
  ArgKind ValueKind() const { return valueKind_; }

  void AddCall(Call call) { calls_.push_back(std::move(call)); }
  const std::vector<Call>& Calls() const { return calls_; }
  // Code actions run after the authored calls.
  void AddAction(std::function<void()> action) { actions_.push_back(std::move(action)); }
  // A code action run before the authored calls, for code that must hear the event even when
  // a call leaves the screen at once (a tutorial step ended by a button that loads a scene).
  void AddFirstAction(std::function<void()> action) { firstActions_.push_back(std::move(action)); }
  // Replaces the code actions with this one; the authored calls and the first actions stay.
  void SetAction(std::function<void()> action);
  void ClearActions() { actions_.clear(); }  // the first actions stay
  bool Empty() const { return calls_.empty() && actions_.empty() && firstActions_.empty(); }

 private:
  ArgKind valueKind_;
  std::vector<Call> calls_;
  std::vector<std::function<void()>> actions_;
  std::vector<std::function<void()>> firstActions_;
};

// [{"target": "Canvas/Panel", "call": "SetActive", "arg": false},
//  {"target": "Splash", "call": "Dunrik_SplashScreen.SetConsent", "arg": true},
//  {"target": "Menu", "call": "Dunrik_MainMenu.SetConsent", "dynamic": true}]
// A colour argument is written as a colour field is ([r, g, b] or [r, g, b, a]), two integers
// as [first, second].
template <>
struct AuthoredReader<Event> {
  static void Read(const Json& json, Event& out, LoadContext& context);
};

}  // namespace engine
