// A UI image: a picture (an asset path such as "textures/levels/level1.png", empty for a plain
// colour), a colour, and a fill amount from 0 to 1 for bars. A disabled image is not drawn
// while its object stays shown.
#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

class Image : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  // Clamped to 0..1.
  void SetFillAmount(float value);
  void SetEnabled(bool value) { enabled = value; }
  void SetColor(const Color& value) { color = value; }

  std::string sprite;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float fillAmount = 1.0f;
  bool enabled = true;
};

}  // namespace engine
