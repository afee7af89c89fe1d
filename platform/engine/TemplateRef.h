// An authored reference to a template resource ("UI/ModeItem"), loaded when the scene loads so
// that a missing template is a load error, not a failure in the middle of play. TemplateOf<T>
// goes further for the templates whose copies a screen writes into: the template is built once
// when the scene loads, so any fault in it, or a root object without a T, fails that load too.
#pragma once

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/Resources.h"

namespace engine {

class ComponentType;

struct TemplateRef {
  const Template* source = nullptr;

  explicit operator bool() const { return source != nullptr; }
};

// A template whose root object carries a component of type T.
template <typename T>
struct TemplateOf : TemplateRef {};

template <>
struct AuthoredReader<TemplateRef> {
  static void Read(const Json& json, TemplateRef& out, LoadContext& context);
};

// Builds the template without making it live (no hook runs, nothing joins a scene) and records
// every error of that build, and a root without a rootType component, as errors of the field
// being read.
void CheckTemplate(const Template& source, const ComponentType& rootType, LoadContext& context);

template <typename T>
struct AuthoredReader<TemplateOf<T>> {
  static void Read(const Json& json, TemplateOf<T>& out, LoadContext& context) {
    ReadAuthored(json, static_cast<TemplateRef&>(out), context);
    if (out) {
      CheckTemplate(*out.source, T::StaticType(), context);
    }
  }
};

}  // namespace engine
