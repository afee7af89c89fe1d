/*
 * Turns authored call lists into bound calls and runs them. The reader defers each entry until its
 * target is known; BindCall then finds the operation, checks the argument's kind and adds the call
 * to the event. Invoke relies on those checks and only looks up again what may have gone since:
 * the target and its component.
 */
#include "platform/engine/Event.h"

#include <array>
#include <cstdint>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace engine {
namespace {

// The table is static, so the pointers that bound calls keep into it stay valid. The std::get
// throws on another kind, so the kind given here must match what the function reads.
const std::array<ObjectOperation, 1>& ObjectOperations() {
  static const std::array<ObjectOperation, 1> operations = {
      ObjectOperation{
          "SetActive", ArgKind::Bool,
          [](SceneObject& object, const EventArg& arg) { object.SetActive(std::get<bool>(arg)); }},
  };
  return operations;
}

// Unsigned values are compared as unsigned, because 18446744073709551615 read as signed would
// become -1 and pass. A number written as 3.0 is not an integer and is refused.
bool IsInt32(const Json& json) {
  return json.is_number_integer() &&
         (json.is_number_unsigned()
              ? json.get<std::uint64_t>() <= INT32_MAX
              : json.get<std::int64_t>() >= INT32_MIN && json.get<std::int64_t>() <= INT32_MAX);
}

// Converts the authored argument to the operation's kind; false when the kinds differ.
bool ConvertArg(const Json& json, ArgKind kind, EventArg& out) {
  switch (kind) {
    case ArgKind::None:
      out = std::monostate{};
      // An absent argument arrives as null, so an operation without arguments refuses any other
      // authored value.
      return json.is_null();
    case ArgKind::Bool:
      out = json.is_boolean() && json.get<bool>();
      return json.is_boolean();
    case ArgKind::Int:
      if (!IsInt32(json)) {
        return false;
      }
      out = json.get<int>();
      return true;
    case ArgKind::Float:
      // Integers are accepted too, so 3 becomes 3.0; the Int case does not take 1.5 in return.
      if (!json.is_number()) {
        return false;
      }
      out = json.get<float>();
      return true;
    case ArgKind::String:
      if (!json.is_string()) {
        return false;
      }
      out = json.get<std::string>();
      return true;
    case ArgKind::Color: {
      Color color;
      if (!ColorFromJson(json, color)) {
        return false;
      }
      out = color;
      return true;
    }
    case ArgKind::IntPair:
      // [first, second]
      if (!json.is_array() || json.size() != 2 || !IsInt32(json[0]) || !IsInt32(json[1])) {
        return false;
      }
      out = IntPair{json[0].get<int>(), json[1].get<int>()};
      return true;
  }
  return false;
}

// Returns an empty text on success, else the reason. The event is changed only by the last step,
// so a failed call leaves it as it was.
std::string BindCall(Event& event, const std::string& callName, const Json& arg, bool dynamic,
                     SceneObject& target) {
  Event::Call call;
  call.target = target.Ref();
  call.dynamic = dynamic;
  ArgKind kind = ArgKind::None;
  // A name without a dot is an operation of the object itself; otherwise the part before the first
  // dot is the component type and the rest its operation.
  const auto dot = callName.find('.');
  if (dot == std::string::npos) {
    call.objectOperation = FindObjectOperation(callName);
    if (call.objectOperation == nullptr) {
      return "unknown operation '" + callName + "'";
    }
    kind = call.objectOperation->arg;
  } else {
    const std::string typeName = callName.substr(0, dot);
    const std::string opName = callName.substr(dot + 1);
    call.type = target.GetEngine().Registry().Find(typeName);
    if (call.type == nullptr) {
      return "unknown component type in '" + callName + "'";
    }
    if (target.FindComponent(*call.type) == nullptr) {
      return "'" + target.Path() + "' has no " + typeName + " for '" + callName + "'";
    }
    call.operation = call.type->FindOperation(opName);
    if (call.operation == nullptr) {
      return "unknown operation '" + callName + "'";
    }
    kind = call.operation->arg;
  }
  // A dynamic call passes on the value given to Invoke, so the event's kind must equal the
  // operation's exactly, with no conversion from Int to Float. An authored argument is ignored
  // here.
  if (dynamic) {
    if (event.ValueKind() == ArgKind::None || event.ValueKind() != kind) {
      return "operation '" + callName + "' takes " + std::string(ArgKindName(kind)) +
             ", the event gives " + std::string(ArgKindName(event.ValueKind()));
    }
  } else if (!ConvertArg(arg, kind, call.arg)) {
    return "operation '" + callName + "' takes " + std::string(ArgKindName(kind));
  }
  event.AddCall(std::move(call));
  return {};
}

}  // namespace

const ObjectOperation* FindObjectOperation(std::string_view name) {
  for (const ObjectOperation& op : ObjectOperations()) {
    if (op.name == name) {
      return &op;
    }
  }
  return nullptr;
}

// Replaces all actions held in actions_, but leaves the authored calls and firstActions_ in place.
void Event::SetAction(std::function<void()> action) {
  actions_.clear();
  actions_.push_back(std::move(action));
}

// Runs firstActions_, then the authored calls, then actions_. Changes a call makes to this event
// show only from the next Invoke.
void Event::Invoke(const EventArg& value) const {
  // Copies, because a call may change this event or free the component that holds it.
  const std::vector<Call> calls = calls_;
  const std::vector<std::function<void()>> actions = actions_;
  const std::vector<std::function<void()>> firstActions = firstActions_;
  for (const auto& action : firstActions) {
    action();
  }
  for (const Call& call : calls) {
    SceneObject* target = call.target.Get();
    // The target may have been removed since binding, or by an earlier call in this same run; the
    // remaining calls still go ahead.
    if (target == nullptr) {
      continue;
    }
    const EventArg& arg = call.dynamic ? value : call.arg;
    if (call.objectOperation != nullptr) {
      call.objectOperation->invoke(*target, arg);
    } else if (Component* component = target->FindComponent(*call.type)) {
      call.operation->invoke(*component, arg);
    }
  }
  for (const auto& action : actions) {
    action();
  }
}

void AuthoredReader<Event>::Read(const Json& json, Event& out, LoadContext& context) {
  if (!json.is_array()) {
    context.Fail("expected a list of calls");
    return;
  }
  for (const Json& entry : json) {
    if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
        !entry.contains("call") || !entry["call"].is_string()) {
      context.Fail("a call needs a \"target\" path and a \"call\" name");
      // Goes on after a faulty entry, so one load reports every bad call in the list.
      continue;
    }
    const std::string callName = entry["call"].get<std::string>();
    const Json arg = entry.contains("arg") ? entry["arg"] : Json();
    // Only a real true counts; 1 or "true" leaves the call with its authored argument.
    const bool dynamic = entry.contains("dynamic") && entry["dynamic"] == true;
    // Calls are bound in authored order because deferred references resolve in order.
    context.Defer(entry["target"].get<std::string>(),
                  [&out, callName, arg, dynamic](SceneObject& target) {
                    // Runs after this loop has moved on, so name and argument are copied. The
                    // event is held by reference and must stay at its address until the target is
                    // resolved.
                    return BindCall(out, callName, arg, dynamic, target);
                  });
  }
}

}  // namespace engine
