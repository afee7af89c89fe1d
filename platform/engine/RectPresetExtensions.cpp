/*
 * Looks up named anchor and pivot presets in constant tables and writes them to a rectangle. The
 * enum value is the row number, so the tables and the enums must keep the same order. The
 * rectangle's size fields are left alone, so after a stretching preset the old sizeDelta is added
 * to the anchors' span.
 */
#include "platform/engine/RectPresetExtensions.h"

#include <glm/vec2.hpp>

#include "platform/engine/RectTransform.h"

namespace engine {
namespace {

struct AnchorPair {
  glm::vec2 min;
  glm::vec2 max;
};

// Indexed by AnchorPresets; BottomStretch has no anchors of its own.
constexpr std::array<AnchorPair, 17> kAnchors = {{
    {{0.0f, 1.0f}, {0.0f, 1.0f}},
    {{0.5f, 1.0f}, {0.5f, 1.0f}},
    {{1.0f, 1.0f}, {1.0f, 1.0f}},
    {{0.0f, 0.5f}, {0.0f, 0.5f}},
    {{0.5f, 0.5f}, {0.5f, 0.5f}},
    {{1.0f, 0.5f}, {1.0f, 0.5f}},
    {{0.0f, 0.0f}, {0.0f, 0.0f}},
    {{0.5f, 0.0f}, {0.5f, 0.0f}},
    {{1.0f, 0.0f}, {1.0f, 0.0f}},
    {{0.0f, 0.0f}, {0.0f, 0.0f}},
    {{0.0f, 0.0f}, {0.0f, 1.0f}},
    {{1.0f, 0.0f}, {1.0f, 1.0f}},
    {{0.5f, 0.0f}, {0.5f, 1.0f}},
    {{0.0f, 1.0f}, {1.0f, 1.0f}},
    {{0.0f, 0.5f}, {1.0f, 0.5f}},
    {{0.0f, 0.0f}, {1.0f, 0.0f}},
    {{0.0f, 0.0f}, {1.0f, 1.0f}},
}};

// Indexed by PivotPresets, top row first, each running left to right.
constexpr std::array<glm::vec2, 9> kPivots = {{
    {0.0f, 1.0f},
    {0.5f, 1.0f},
    {1.0f, 1.0f},
    {0.0f, 0.5f},
    {0.5f, 0.5f},
    {1.0f, 0.5f},
    {0.0f, 0.0f},
    {0.5f, 0.0f},
    {1.0f, 0.0f},
}};

}  // namespace

void RectPresetExtensions::SetAnchor(RectTransform& rect, AnchorPresets preset, int offsetX,
                                     int offsetY) {
  rect.anchoredPosition = {static_cast<float>(offsetX), static_cast<float>(offsetY)};
  const int index = static_cast<int>(preset);
  // The BottomStretch row only keeps later presets at their index, such as HorStretchTop at 13.
  // Using it would gather both anchors in the bottom left corner.
  if (index < 0 || index >= static_cast<int>(kAnchors.size()) ||
      preset == AnchorPresets::BottomStretch) {
    return;
  }
  rect.anchorMin = kAnchors[static_cast<std::size_t>(index)].min;
  rect.anchorMax = kAnchors[static_cast<std::size_t>(index)].max;
}

void RectPresetExtensions::SetPivot(RectTransform& rect, PivotPresets preset) {
  const int index = static_cast<int>(preset);
  if (index < 0 || index >= static_cast<int>(kPivots.size())) {
    return;
  }
  rect.pivot = kPivots[static_cast<std::size_t>(index)];
}

}  // namespace engine
