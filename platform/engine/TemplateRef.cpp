/*
 * Resolves authored template paths while a scene loads and can trial-build a template, passing
 * faults to the load context instead of stopping.
 */
#include "platform/engine/TemplateRef.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/SceneObject.h"

namespace engine {

void AuthoredReader<TemplateRef>::Read(const Json& json, TemplateRef& out, LoadContext& context) {
  // A null leaves the reference as it was and is no error.
  if (json.is_null()) {
    return;
  }
  if (!json.is_string()) {
    context.Fail("expected a template path");
    return;
  }
  // The resource load reports its own cause; the load error names the place.
  out.source = context.GetEngine().Assets().LoadTemplate(json.get<std::string>());
  if (out.source == nullptr) {
    context.Fail("no template '" + json.get<std::string>() + "'");
  }
}

void CheckTemplate(const Template& source, const ComponentType& rootType, LoadContext& context) {
  SceneBuilder builder(context.GetEngine(), "template '" + source.path + "'", source.roots);
  // The largest step count asks for the whole build in one call instead of spreading it out.
  builder.Step(SIZE_MAX);
  // The trial objects are owned here and destroyed on return; the scene's real copies are built
  // separately.
  const std::vector<std::unique_ptr<SceneObject>> roots = builder.Finish();
  for (const std::string& error : builder.Context().Errors()) {
    context.Fail(error);
  }
  if (roots.size() == 1 && roots.front()->FindComponent(rootType) == nullptr) {
    context.Fail("template '" + source.path + "' has no " + rootType.Name() +
                 " on its root object");
  }
}

}  // namespace engine
