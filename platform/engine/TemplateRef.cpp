#include "platform/engine/TemplateRef.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

void AuthoredReader<TemplateRef>::Read(const Json& json, TemplateRef& out, LoadContext& context) {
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

}  // namespace engine
