// Component types by authored name. The game registers its types at start; scenes and
// templates name them in their "type" entries.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/engine/ComponentType.h"

namespace engine {

class ComponentRegistry {
 public:
  // A second type of the same name replaces nothing and is reported as false.
  bool Register(const ComponentType& type);
  const ComponentType* Find(std::string_view name) const;

 private:
  std::map<std::string, const ComponentType*, std::less<>> types_;
};

}  // namespace engine
