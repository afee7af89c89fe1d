/*
 * Applies a JSON entry to a component through its type's binding table and looks up operations by
 * name. ReadFields matches each key to a field, lets that field's reader store the value, and then
 * has FailMissing report required fields that got none.
 */
#include "platform/engine/ComponentType.h"

#include <algorithm>

namespace engine {

std::string_view ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Bool:
      return "a flag";
    case ArgKind::Int:
      return "an integer";
    case ArgKind::Float:
      return "a number";
    case ArgKind::String:
      return "a text";
    case ArgKind::Color:
      return "a colour";
    case ArgKind::IntPair:
      return "two integers";
  }
  return "no argument";
}

// Relies on ArgKind and EventArg listing their kinds in the same order: an IntPair is alternative
// 6 and becomes ArgKind::IntPair. A new kind must take the same place in both.
ArgKind KindOf(const EventArg& arg) {
  return static_cast<ArgKind>(arg.index());
}

void ComponentType::ReadFields(Component& component, const Json& entry,
                               LoadContext& context) const {
  std::vector<bool> seen(fields_.size(), false);
  for (const auto& item : entry.items()) {
    const std::string& key = item.key();
    // The entry's type and the scene part it includes are the scene builder's.
    if (key == "type" || key == "include") {
      continue;
    }
    // Set before the lookup and the read, so the part is in place if either fails.
    context.SetPart(name_, key);
    const auto field = std::find_if(fields_.begin(), fields_.end(),
                                    [&key](const FieldEntry& f) { return f.name == key; });
    if (field == fields_.end()) {
      context.Fail("unknown field");
      continue;
    }
    // A null still goes to the reader but does not count as authored, so a required field set to
    // null is reported by FailMissing.
    seen[static_cast<std::size_t>(field - fields_.begin())] = !item.value().is_null();
    field->read(component, item.value(), context);
  }
  FailMissing(seen, context);
}

void ComponentType::FailMissing(const std::vector<bool>& seen, LoadContext& context) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].required && !seen[i]) {
      context.SetPart(name_, fields_[i].name);
      context.Fail("required, but not authored");
    }
  }
}

// Returns a pointer into operations_, valid while this type lives, or null for an unknown name;
// with duplicate names the first one added wins.
const ComponentOperation* ComponentType::FindOperation(std::string_view name) const {
  for (const ComponentOperation& op : operations_) {
    if (op.name == name) {
      return &op;
    }
  }
  return nullptr;
}

}  // namespace engine
