// An authored reference to a template resource ("UI/ModeItem"), loaded when the scene loads so
// that a missing template is a load error, not a failure in the middle of play.
#pragma once

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/Resources.h"

namespace engine {

struct TemplateRef {
  const Template* source = nullptr;

  explicit operator bool() const { return source != nullptr; }
};

template <>
struct AuthoredReader<TemplateRef> {
  static void Read(const Json& json, TemplateRef& out, LoadContext& context);
};

}  // namespace engine
