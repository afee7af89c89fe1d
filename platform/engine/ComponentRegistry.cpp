/*
 * Maps names to borrowed ComponentType pointers, so a registered type must live as long as lookups
 * use it.
 */
#include "platform/engine/ComponentRegistry.h"

namespace engine {

bool ComponentRegistry::Register(const ComponentType& type) {
  return types_.emplace(type.Name(), &type).second;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  const auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

}  // namespace engine
