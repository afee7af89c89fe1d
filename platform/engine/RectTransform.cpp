/*
 * Computes where a UI rectangle lies from its parent's rectangle, working from the root object
 * down. Anchors are fractions of the parent, while sizeDelta and anchoredPosition are added in the
 * parent's units.
 */
#include "platform/engine/RectTransform.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/SceneObject.h"

namespace engine {

const ComponentType& RectTransform::StaticType() {
  static const ComponentType type = ComponentType::Define<RectTransform>("RectTransform")
                                        .Field("anchorMin", &RectTransform::anchorMin)
                                        .Field("anchorMax", &RectTransform::anchorMax)
                                        .Field("pivot", &RectTransform::pivot)
                                        .Field("anchoredPosition", &RectTransform::anchoredPosition)
                                        .Field("sizeDelta", &RectTransform::sizeDelta);
  return type;
}

UiRect RectTransform::Resolve(const UiRect& parent) const {
  const glm::vec2 parentSize = parent.Size();
  const glm::vec2 anchorLow = parent.min + anchorMin * parentSize;
  const glm::vec2 anchorHigh = parent.min + anchorMax * parentSize;
  const glm::vec2 size = (anchorHigh - anchorLow) + sizeDelta;
  // This equals anchorLow plus pivot times the anchors' span, plus the offset. In an 800 by 600
  // parent with anchors and pivot at (1, 1), offset (-10, -10) and sizeDelta (100, 50), the pivot
  // point is (790, 590) and the rectangle starts at (690, 540).
  const glm::vec2 pivotPoint = (anchorLow + anchorHigh) * 0.5f +
                               (anchorHigh - anchorLow) * (pivot - glm::vec2(0.5f)) +
                               anchoredPosition;
  const glm::vec2 low = pivotPoint - pivot * size;
  return {low, low + size};
}

UiRect ScreenRectOf(const SceneObject& object, const glm::vec2& screenSize) {
  const UiRect parent = object.Parent() != nullptr ? ScreenRectOf(*object.Parent(), screenSize)
                                                   : UiRect{{0.0f, 0.0f}, screenSize};
  const auto* rect = object.GetComponent<RectTransform>();
  // An object without a RectTransform passes its parent's rectangle through to its children.
  return rect != nullptr ? rect->Resolve(parent) : parent;
}

}  // namespace engine
