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
  }
  return "no argument";
}

ArgKind KindOf(const EventArg& arg) {
  return static_cast<ArgKind>(arg.index());
}

void ComponentType::ReadFields(Component& component, const Json& entry,
                               LoadContext& context) const {
  for (const auto& item : entry.items()) {
    const std::string& key = item.key();
    if (key == "type") {
      continue;
    }
    context.SetPart("component '" + name_ + "', field '" + key + "'");
    const auto field = std::find_if(fields_.begin(), fields_.end(),
                                    [&key](const FieldEntry& f) { return f.name == key; });
    if (field == fields_.end()) {
      context.Fail("unknown field");
      continue;
    }
    field->read(component, item.value(), context);
  }
}

const ComponentOperation* ComponentType::FindOperation(std::string_view name) const {
  for (const ComponentOperation& op : operations_) {
    if (op.name == name) {
      return &op;
    }
  }
  return nullptr;
}

}  // namespace engine
