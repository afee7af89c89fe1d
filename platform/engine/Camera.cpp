/*
 * Binds the view angle, clip distances and sky colours to the names used in authored data; the
 * type description is built once, on first use, and shared by all cameras.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/ComponentType.h"

namespace engine {

const ComponentType& Camera::StaticType() {
  static const ComponentType type = ComponentType::Define<Camera>("Camera")
                                        .Field("fieldOfView", &Camera::fieldOfView)
                                        .Field("nearClip", &Camera::nearClip)
                                        .Field("farClip", &Camera::farClip)
                                        .Field("skyTop", &Camera::skyTop)
                                        .Field("skyHorizon", &Camera::skyHorizon);
  return type;
}

}  // namespace engine
