// The UI rectangle of a UI object: anchors and pivot as fractions of the parent rectangle
// ((0, 0) bottom left, (1, 1) top right), the anchored position of the pivot relative to the
// anchors, and the size beyond the anchors' span, in reference-resolution units.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"

namespace engine {

// A rectangle in reference units, origin bottom left.
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 Size() const { return max - min; }
  bool Contains(const glm::vec2& point) const {
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
  }
};

class RectTransform : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  // Where this rectangle lies inside its parent's rectangle.
  UiRect Resolve(const UiRect& parent) const;

  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};
};

// The rectangle of an object within the screen of the given size: its own UI rectangle
// resolved through every ancestor that has one. An object without one fills its parent.
UiRect ScreenRectOf(const SceneObject& object, const glm::vec2& screenSize);

}  // namespace engine
