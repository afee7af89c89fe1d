/*
 * Registers the renderer's authored fields and its SetEnabled operation under their names, and
 * turns an authored model path into a mesh pointer while an object is being read. The mesh stays
 * owned by the engine's assets.
 */
#include "platform/engine/MeshRenderer.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"

namespace engine {

const ComponentType& MeshRenderer::StaticType() {
  static const ComponentType type = ComponentType::Define<MeshRenderer>("MeshRenderer")
                                        .Field("mesh", &MeshRenderer::mesh)
                                        .Field("model", &MeshRenderer::model)
                                        .Field("material", &MeshRenderer::material)
                                        .Field("enabled", &MeshRenderer::enabled)
                                        .Field("castShadows", &MeshRenderer::castShadows)
                                        .Operation("SetEnabled", &MeshRenderer::SetEnabled);
  return type;
}

void AuthoredReader<const Mesh*>::Read(const Json& json, const Mesh*& out, LoadContext& context) {
  // The string test comes first because get_ref throws on a value of another type.
  if (!json.is_string()) {
    context.Fail("expected a mesh resource path");
    return;
  }
  std::string error;
  out = context.GetEngine().Assets().LoadMesh(json.get_ref<const std::string&>(), error);
  // By now out has already been overwritten, so a failed load leaves it null and the renderer
  // without a model.
  if (out == nullptr) {
    context.Fail(error);
  }
}

}  // namespace engine
