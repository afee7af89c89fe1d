// A camera: the window draws the world from the shown camera tagged "MainCamera", looking along
// its object's +Z with +Y up.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

class Camera : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Color skyTop{0.33f, 0.58f, 0.92f, 1.0f};
  Color skyHorizon{0.78f, 0.88f, 0.97f, 1.0f};
};

}  // namespace engine
