// A UI arrow that points a way across the screen: drawn by the backend in its UI rectangle,
// turned clockwise from straight up by its angle. Plain data; the game sets the angle.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

class DirectionArrow : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  float angleDegrees = 0.0f;  // 0 up the screen, 90 right, -90 left
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
