/*
 * Lays out, hit-tests and paints a colour picker made of a saturation-value square and a vertical
 * hue bar. PickerPartsOf turns the picker's rectangle into two part rectangles in reference units,
 * where y grows upwards. At and Pick work in those units, while PaintColorPicker turns the same
 * layout into pixels, where y grows downwards, so the painted parts agree with the parts a point
 * hits. Nothing is kept here between calls: the colour and the active channel are read from the
 * item's picker at each paint.
 */
#include "platform/backend/ui/ColorPickerView.h"

#include <algorithm>
#include <array>

#include <glm/common.hpp>

namespace backend {
namespace {

// Reference units.
constexpr float kPadding = 14.0f;
constexpr float kGap = 16.0f;
constexpr float kMinBarWidth = 20.0f;
constexpr float kMaxBarWidth = 44.0f;
constexpr float kRingRadius = 10.0f;
constexpr float kHueMarkerHeight = 8.0f;
constexpr float kChannelMarkLength = 26.0f;

const ImU32 kWhite = IM_COL32(255, 255, 255, 255);
const ImU32 kEdge = IM_COL32(10, 16, 34, 230);
// The navigation highlight's colour (UiPainter).
const ImU32 kHighlight = IM_COL32(255, 236, 140, 255);

ImU32 Opaque(const engine::Color& color) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, 1.0f));
}

ImU32 HueColor(float hue) {
  return Opaque(engine::ColorOf({hue, 1.0f, 1.0f}, 1.0f));
}

float Share(float value, float low, float high) {
  // Clamped at both ends, so a point beyond a part counts as on its nearest edge. An empty range
  // gives 0 instead of dividing by zero.
  return high > low ? std::clamp((value - low) / (high - low), 0.0f, 1.0f) : 0.0f;
}

// Pixel corners of a rectangle in reference units: top left, bottom right.
std::array<ImVec2, 2> Corners(const UiFrame& frame, const engine::UiRect& rect) {
  const glm::vec2 topLeft = frame.ToPixels({rect.min.x, rect.max.y});
  const glm::vec2 bottomRight = frame.ToPixels({rect.max.x, rect.min.y});
  return {ImVec2(topLeft.x, topLeft.y), ImVec2(bottomRight.x, bottomRight.y)};
}

void PaintSquare(ImDrawList& list, ImVec2 min, ImVec2 max, float hue) {
  // White to the pure hue across, then black rising from the bottom over it.
  const ImU32 pure = HueColor(hue);
  // Corner colours go top left, top right, bottom right, bottom left: the left edge is white and
  // the right edge the pure hue.
  list.AddRectFilledMultiColor(min, max, kWhite, pure, pure, kWhite);
  // Clear along the top and opaque black along the bottom, so value falls from 1 to 0 down the
  // square.
  list.AddRectFilledMultiColor(min, max, IM_COL32(0, 0, 0, 0), IM_COL32(0, 0, 0, 0),
                               IM_COL32(0, 0, 0, 255), IM_COL32(0, 0, 0, 255));
}

void PaintHueBar(ImDrawList& list, ImVec2 min, ImVec2 max) {
  // Six sixths of the circle, each blending one primary or secondary colour into the next.
  const float height = max.y - min.y;
  // Within one sixth only one of red, green and blue changes, so a linear blend is enough. A
  // single rectangle from hue 0 to hue 1 would be red at both ends and show no other hue.
  for (int i = 0; i < 6; ++i) {
    const float top = min.y + height * static_cast<float>(i) / 6.0f;
    const float bottom = min.y + height * static_cast<float>(i + 1) / 6.0f;
    const ImU32 from = HueColor(static_cast<float>(i) / 6.0f);
    const ImU32 to = HueColor(static_cast<float>(i + 1) / 6.0f);
    list.AddRectFilledMultiColor(ImVec2(min.x, top), ImVec2(max.x, bottom), from, from, to, to);
  }
}

}  // namespace

PickerPart PickerParts::At(const glm::vec2& point) const {
  if (square.Contains(point)) {
    return PickerPart::Square;
  }
  if (hueBar.Contains(point)) {
    return PickerPart::HueBar;
  }
  return PickerPart::None;
}

engine::Hsv PickerParts::Pick(PickerPart part, const glm::vec2& point,
                              const engine::Hsv& current) const {
  // Part None leaves the colour as it came in.
  engine::Hsv hsv = current;
  if (part == PickerPart::Square) {
    hsv.s = Share(point.x, square.min.x, square.max.x);
    hsv.v = Share(point.y, square.min.y, square.max.y);
  } else if (part == PickerPart::HueBar) {
    // Hue runs downwards while reference y runs upwards: a point a quarter of the way down has a
    // share of 0.75 and gives hue 0.25.
    hsv.h = 1.0f - Share(point.y, hueBar.min.y, hueBar.max.y);
  }
  return hsv;
}

PickerParts PickerPartsOf(const engine::UiRect& rect) {
  // Padding comes off both sides, so a rectangle under 28 units across has an inner size of 0, not
  // a negative one.
  const glm::vec2 inner = glm::max(rect.Size() - glm::vec2(2.0f * kPadding), glm::vec2(0.0f));
  const float bar = std::clamp(inner.x * 0.1f, kMinBarWidth, kMaxBarWidth);
  // Height or the width left beside the bar limits the square. A 400 by 300 rectangle has an inner
  // size of 372 by 272, a bar of 37.2 and a side of min(272, 318.8) = 272.
  const float side = std::max(0.0f, std::min(inner.y, inner.x - kGap - bar));
  const float width = side + kGap + bar;
  const glm::vec2 origin{rect.min.x + (rect.Size().x - width) * 0.5f,
                         rect.min.y + (rect.Size().y - side) * 0.5f};
  PickerParts parts;
  parts.square = {origin, origin + glm::vec2(side)};
  parts.hueBar = {{origin.x + side + kGap, origin.y}, {origin.x + width, origin.y + side}};
  return parts;
}

void PaintColorPicker(ImDrawList& list, const UiFrame& frame, const UiItem& item, bool disabled,
                      bool highlighted) {
  const engine::ColorPicker& picker = *item.picker;
  const PickerParts parts = PickerPartsOf(item.rect);
  const float px = frame.scale * item.scale;
  const auto [squareMin, squareMax] = Corners(frame, parts.square);
  const auto [barMin, barMax] = Corners(frame, parts.hueBar);
  // A rectangle too small for a square gives a side of 0, which is also the bar's height, so there
  // is nothing to paint.
  if (squareMax.x <= squareMin.x || squareMax.y <= squareMin.y) {
    return;
  }
  const engine::Hsv hsv = picker.CurrentHsv();
  PaintSquare(list, squareMin, squareMax, hsv.h);
  PaintHueBar(list, barMin, barMax);
  const float edge = std::max(1.0f, 2.0f * px);
  list.AddRect(squareMin, squareMax, kEdge, 0.0f, 0, edge);
  list.AddRect(barMin, barMax, kEdge, 0.0f, 0, edge);

  const engine::PickerChannel channel = picker.ActiveChannel();
  const ImU32 hueMark = highlighted && channel == engine::PickerChannel::Hue ? kHighlight : kWhite;
  // Agrees with Pick: hue 0 is at the bar's top, and pixel y grows downwards.
  const float hueY = barMin.y + (barMax.y - barMin.y) * hsv.h;
  const float half = kHueMarkerHeight * 0.5f * px;
  // The wider dark outline goes first, so the mark drawn over it keeps a dark rim against any hue.
  list.AddRect(ImVec2(barMin.x - 3.0f * px, hueY - half), ImVec2(barMax.x + 3.0f * px, hueY + half),
               kEdge, 3.0f * px, 0, 4.0f * px);
  list.AddRect(ImVec2(barMin.x - 3.0f * px, hueY - half), ImVec2(barMax.x + 3.0f * px, hueY + half),
               hueMark, 3.0f * px, 0, 2.0f * px);

  // Value is measured up from the bottom edge, so v = 1 puts the ring on the top edge.
  const ImVec2 ring{squareMin.x + (squareMax.x - squareMin.x) * hsv.s,
                    squareMax.y - (squareMax.y - squareMin.y) * hsv.v};
  if (highlighted && channel != engine::PickerChannel::Hue) {
    // The way the keys move the ring: across for saturation, up and down for value.
    const float reach = kChannelMarkLength * px;
    const ImVec2 along =
        channel == engine::PickerChannel::Saturation ? ImVec2(reach, 0.0f) : ImVec2(0.0f, reach);
    list.AddLine(ImVec2(ring.x - along.x, ring.y - along.y),
                 ImVec2(ring.x + along.x, ring.y + along.y), kEdge, 5.0f * px);
    list.AddLine(ImVec2(ring.x - along.x, ring.y - along.y),
                 ImVec2(ring.x + along.x, ring.y + along.y), kHighlight, 3.0f * px);
  }
  const float radius = kRingRadius * px;
  // Covers the middle of the channel line, whose ends reach 26 units out against the ring's 10.
  list.AddCircleFilled(ring, radius, Opaque(picker.CurrentColor()));
  list.AddCircle(ring, radius + 1.5f * px, kEdge, 0, 4.0f * px);
  list.AddCircle(ring, radius, kWhite, 0, 2.5f * px);

  if (disabled) {
    // Spans from the square's top left to the bar's bottom right, gap included. It comes last so
    // that it dims the markers too.
    list.AddRectFilled(squareMin, barMax, IM_COL32(20, 24, 36, 150));
  }
}

}  // namespace backend
