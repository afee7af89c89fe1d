#include "platform/engine/MeshRenderer.h"

#include "platform/engine/ComponentType.h"

namespace engine {

const ComponentType& MeshRenderer::StaticType() {
  static const ComponentType type = ComponentType::Define<MeshRenderer>("MeshRenderer")
                                        .Field("mesh", &MeshRenderer::mesh)
                                        .Field("material", &MeshRenderer::material)
                                        .Field("enabled", &MeshRenderer::enabled)
                                        .Field("castShadows", &MeshRenderer::castShadows)
                                        .Operation("SetEnabled", &MeshRenderer::SetEnabled);
  return type;
}

}  // namespace engine
