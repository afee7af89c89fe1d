// The colour picker's face in the window: a saturation-value square (saturation across, value
// up) beside a hue bar (red at the top, round the circle downwards), laid out in the picker's
// rectangle; what colour a point on them means; and their painting, with a ring on the colour
// held and a bar on its hue. With the navigation highlight on the picker, the channel the keys
// and d-pad move is marked in the highlight's colour.
#pragma once

#include <imgui.h>

#include <glm/vec2.hpp>

#include "platform/backend/ui/UiLayout.h"
#include "platform/engine/ColorPicker.h"

namespace backend {

enum class PickerPart { None, Square, HueBar };

// Reference units.
struct PickerParts {
  engine::UiRect square;
  engine::UiRect hueBar;

  PickerPart At(const glm::vec2& point) const;
  // The picker's colour with the point on the part (clamped to the part): the square sets
  // saturation and value, the bar the hue; the other channels stay as in current.
  engine::Hsv Pick(PickerPart part, const glm::vec2& point, const engine::Hsv& current) const;
};

// The square as large as the rectangle allows beside a bar a tenth of its width, both centred.
PickerParts PickerPartsOf(const engine::UiRect& rect);

// Paints the picker's parts over its rectangle (its own image, if any, is painted before).
void PaintColorPicker(ImDrawList& list, const UiFrame& frame, const UiItem& item, bool disabled,
                      bool highlighted);

}  // namespace backend
