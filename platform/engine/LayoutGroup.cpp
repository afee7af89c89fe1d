/*
 * Places a list's children by rewriting their UI rectangles, from the child's index and either the
 * child count (Row) or the list's width (Grid). Arrange measures the list once on the reference
 * screen, then hands each child's rectangle to one of two helpers that keep no state, so arranging
 * again starts afresh.
 */
#include "platform/engine/LayoutGroup.h"

#include <algorithm>

#include <glm/vec2.hpp>

#include "platform/engine/ComponentType.h"
#include "platform/engine/RectPresetExtensions.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ReferenceScreen.h"
#include "platform/engine/SceneObject.h"

namespace engine {
namespace {

void PlaceInRow(RectTransform& rect, std::size_t index, std::size_t count) {
  // Centre of the entry's equal share: of 4 entries, index 1 lands at 1.5 / 4 = 0.375 of the
  // width.
  const float x = (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
  rect.anchorMin.x = x;
  rect.anchorMax.x = x;
}

// The position is set in whole units, as the anchor preset takes it.
void PlaceInGrid(RectTransform& rect, std::size_t index, float width, float spacing) {
  const glm::vec2 cell = rect.sizeDelta + glm::vec2(spacing);
  // The last column needs no spacing after it, hence the added spacing. With width 340, cells 100
  // wide and spacing 10, 350 / 110 gives 3 columns and the margin is (340 - 320) / 2 = 10; slot 4
  // is then column 1 of row 1, at x = 120.
  const int columns = std::max(1, static_cast<int>((width + spacing) / cell.x));
  const float margin = (width - (static_cast<float>(columns) * cell.x - spacing)) * 0.5f;
  const int slot = static_cast<int>(index);
  const glm::vec2 offset{margin + static_cast<float>(slot % columns) * cell.x,
                         -static_cast<float>(slot / columns) * cell.y};
  RectPresetExtensions::SetPivot(rect, PivotPresets::TopLeft);
  RectPresetExtensions::SetAnchor(rect, AnchorPresets::TopLeft, static_cast<int>(offset.x),
                                  static_cast<int>(offset.y));
}

}  // namespace

const ComponentType& LayoutGroup::StaticType() {
  static const ComponentType type = ComponentType::Define<LayoutGroup>("LayoutGroup")
                                        .Field("arrangement", &LayoutGroup::arrangement)
                                        .Field("spacing", &LayoutGroup::spacing);
  return type;
}

void LayoutGroup::Arrange() const {
  const SceneObject& list = Owner();
  const std::size_t count = list.ChildCount();
  const float width = ScreenRectOf(list, {kReferenceWidth, kReferenceHeight}).Size().x;
  for (std::size_t i = 0; i < count; ++i) {
    auto* rect = list.Child(i)->GetComponent<RectTransform>();
    // A skipped child still uses up its index, so its place in the row or grid stays empty.
    if (rect == nullptr) {
      continue;
    }
    if (arrangement == ListArrangement::Row) {
      PlaceInRow(*rect, i, count);
    } else {
      PlaceInGrid(*rect, i, width, spacing);
    }
  }
}

}  // namespace engine
