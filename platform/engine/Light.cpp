/*
 * Registers the light's four fields and its SetIntensity operation under the names by which they
 * are addressed; the description is built on the first call and the same one is returned from then
 * on.
 */
#include "platform/engine/Light.h"

#include "platform/engine/ComponentType.h"

namespace engine {

const ComponentType& Light::StaticType() {
  static const ComponentType type = ComponentType::Define<Light>("Light")
                                        .Field("kind", &Light::kind)
                                        .Field("color", &Light::color)
                                        .Field("intensity", &Light::intensity)
                                        .Field("range", &Light::range)
                                        .Operation("SetIntensity", &Light::SetIntensity);
  return type;
}

}  // namespace engine
