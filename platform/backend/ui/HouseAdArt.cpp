/*
 * Draws the advertisement's pictures as flat shapes added to a Dear ImGui draw list, in pixels
 * with y growing downwards. DrawCarPark builds the scene from back to front and places its cars
 * through DrawTopDownCar, which DrawGameIcon also uses. Later shapes cover earlier ones, so the
 * order of the calls is part of the picture. No state is kept: progress and time alone decide how
 * the animation looks.
 */
#include "platform/backend/ui/HouseAdArt.h"

#include <algorithm>
#include <cmath>

namespace backend {
namespace {

constexpr int kBays = 6;
// Counted from 0 at the left: the fifth bay of the top row stays empty for the player's car.
constexpr int kFreeBay = 4;

// The parked cars take the palette's colours in turn.
ImU32 ParkedCar(const CarParkPalette& palette, int index) {
  const std::vector<AdColour>& cars = palette.parkedCars;
  // Wraps round the list: with four colours, index 5 takes entry 1. The list must not be empty,
  // since the remainder by zero is undefined; HouseAdContent::Load sees to that.
  return cars[static_cast<std::size_t>(index) % cars.size()].rgba;
}

ImVec2 Lerp(ImVec2 a, ImVec2 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Starts and ends at zero speed, which makes the car pull away and stop gently: 0.25 gives 0.156
  // and 0.5 stays 0.5.
  return t * t * (3.0f - 2.0f * t);
}

// One row of bays between top and bottom; lines divide the bays.
void DrawBayLines(ImDrawList& list, ImU32 paint, float left, float width, float top, float bottom,
                  float thickness) {
  // Runs to kBays inclusive, because six bays need seven lines.
  for (int i = 0; i <= kBays; ++i) {
    const float x = left + width * static_cast<float>(i) / kBays;
    list.AddRectFilled(ImVec2(x - thickness * 0.5f, top), ImVec2(x + thickness * 0.5f, bottom),
                       paint);
  }
}

void DrawArrow(ImDrawList& list, ImVec2 tip, float size, ImU32 color) {
  // Points down, as pixel y grows downwards; tip is the lowest point.
  list.AddTriangleFilled(ImVec2(tip.x - size, tip.y - size), ImVec2(tip.x + size, tip.y - size),
                         tip, color);
  // The shaft overlaps the head by a pixel, so no seam shows between them.
  list.AddRectFilled(ImVec2(tip.x - size * 0.4f, tip.y - size * 2.0f),
                     ImVec2(tip.x + size * 0.4f, tip.y - size + 1.0f), color);
}

}  // namespace

void DrawTopDownCar(ImDrawList& list, const CarParkPalette& palette, ImVec2 centre, float length,
                    CarHeading heading, ImU32 body) {
  const bool across = heading == CarHeading::Horizontal;
  const float width = length * 0.52f;
  const ImVec2 half =
      across ? ImVec2(length * 0.5f, width * 0.5f) : ImVec2(width * 0.5f, length * 0.5f);
  const ImVec2 min{centre.x - half.x, centre.y - half.y};
  const ImVec2 max{centre.x + half.x, centre.y + half.y};
  // Tyres peek out at the four corners.
  const float tyreLong = length * 0.2f;
  const float tyreWide = width * 0.18f;
  for (const float along : {-0.3f, 0.3f}) {
    for (const float side : {-1.0f, 1.0f}) {
      const ImVec2 c = across ? ImVec2(centre.x + along * length, centre.y + side * half.y)
                              : ImVec2(centre.x + side * half.x, centre.y + along * length);
      const ImVec2 r =
          across ? ImVec2(tyreLong * 0.5f, tyreWide) : ImVec2(tyreWide, tyreLong * 0.5f);
      // Each tyre is centred on the body's side edge and drawn before the body, which then hides
      // its inner half.
      list.AddRectFilled(ImVec2(c.x - r.x, c.y - r.y), ImVec2(c.x + r.x, c.y + r.y),
                         palette.tyre.rgba, tyreWide * 0.5f);
    }
  }
  // The shadow's offset is a fixed two and three pixels, whatever the car's length.
  list.AddRectFilled(ImVec2(min.x + 2, min.y + 3), ImVec2(max.x + 2, max.y + 3),
                     palette.shadow.rgba, width * 0.3f);
  list.AddRectFilled(min, max, body, width * 0.3f);
  // Windscreen towards the front (right or up), rear window behind, roof between.
  const auto band = [&](float from, float to, ImU32 color) {
    // from and to are shares of the car's length from its centre, positive towards the front.
    if (across) {
      list.AddRectFilled(ImVec2(centre.x + from * length, min.y + width * 0.14f),
                         ImVec2(centre.x + to * length, max.y - width * 0.14f), color,
                         width * 0.1f);
    } else {
      // A vertical car faces up, where pixel y is smaller, so to gives the upper edge and from the
      // lower.
      list.AddRectFilled(ImVec2(min.x + width * 0.14f, centre.y - to * length),
                         ImVec2(max.x - width * 0.14f, centre.y - from * length), color,
                         width * 0.1f);
    }
  };
  // On a car 100 pixels long the windscreen lies 8 to 26 pixels ahead of the centre.
  band(0.08f, 0.26f, palette.glass.rgba);
  band(-0.3f, -0.18f, palette.glass.rgba);
  band(-0.16f, 0.06f, palette.shine.rgba);
}

void DrawCarPark(ImDrawList& list, const CarParkPalette& palette, ImVec2 min, ImVec2 max,
                 float progress, double time) {
  const float w = max.x - min.x;
  const float h = max.y - min.y;
  list.AddRectFilled(min, max, palette.grass.rgba);
  const ImVec2 lotMin{min.x + w * 0.04f, min.y + h * 0.06f};
  const ImVec2 lotMax{max.x - w * 0.04f, max.y - h * 0.06f};
  const float lotW = lotMax.x - lotMin.x;
  const float lotH = lotMax.y - lotMin.y;
  list.AddRectFilled(lotMin, lotMax, palette.asphalt.rgba, std::min(lotW, lotH) * 0.04f);
  // Two rows of 0.34 leave 0.32 of the lot's height for the lane between them.
  const float depth = lotH * 0.34f;
  const float line = std::max(2.0f, lotH * 0.012f);
  const float bayW = lotW / kBays;
  DrawBayLines(list, palette.paint.rgba, lotMin.x, lotW, lotMin.y, lotMin.y + depth, line);
  DrawBayLines(list, palette.paint.rgba, lotMin.x, lotW, lotMax.y - depth, lotMax.y, line);
  // The lane's dashed middle line.
  const float laneY = (lotMin.y + lotMax.y) * 0.5f;
  // Dashes a quarter of a bay long start every half bay, from 0.25 to 5.75 bays, so the last one
  // ends at the lot's right edge.
  for (float x = lotMin.x + bayW * 0.25f; x < lotMax.x; x += bayW * 0.5f) {
    list.AddRectFilled(ImVec2(x, laneY - line * 0.5f),
                       ImVec2(x + bayW * 0.25f, laneY + line * 0.5f), palette.laneDash.rgba);
  }
  // Limited by both sides of a bay: at 1.3 bay widths long, a car is 1.3 * 0.52 = 0.68 of a bay
  // wide and still fits between the lines.
  const float carLength = std::min(depth * 0.8f, bayW * 1.3f);
  for (int i = 0; i < kBays; ++i) {
    const float x = lotMin.x + bayW * (static_cast<float>(i) + 0.5f);
    // The bottom row is full and takes indices 3, 4, 5, 0, 1, 2, so in a list of six colours
    // opposite bays use different entries.
    DrawTopDownCar(list, palette, ImVec2(x, lotMax.y - depth * 0.5f), carLength,
                   CarHeading::Vertical, ParkedCar(palette, (i + 3) % kBays));
    if (i != kFreeBay) {
      DrawTopDownCar(list, palette, ImVec2(x, lotMin.y + depth * 0.5f), carLength,
                     CarHeading::Vertical, ParkedCar(palette, i));
    }
  }
  const float freeX = lotMin.x + bayW * (kFreeBay + 0.5f);
  const ImVec2 bayCentre{freeX, lotMin.y + depth * 0.5f};
  // The glow and the arrow go once the car has arrived.
  if (progress < 1.0f) {
    // Swings between 0.2 and 1, so the alpha computed below stays between 51 and 255 and fits its
    // byte. It replaces the authored alpha.
    const float glow = 0.6f + 0.4f * static_cast<float>(std::sin(time * 4.0));
    list.AddRect(ImVec2(freeX - bayW * 0.42f, lotMin.y + line),
                 ImVec2(freeX + bayW * 0.42f, lotMin.y + depth - line),
                 (palette.bayGlow.rgba & ~IM_COL32_A_MASK) |
                     (static_cast<ImU32>(255 * glow) << IM_COL32_A_SHIFT),
                 bayW * 0.08f, 0, line * 1.5f);
    const float bob = static_cast<float>(std::sin(time * 5.0)) * depth * 0.05f;
    DrawArrow(list, ImVec2(freeX, lotMin.y + depth * 0.62f + bob), bayW * 0.16f,
              palette.bayGlow.rgba);
  }
  // The player's car drives along the lane, then turns up into the free bay.
  const ImVec2 laneStart{lotMin.x + bayW * 0.4f, laneY + depth * 0.12f};
  // Both legs share this point, so the car's position does not jump at progress 0.7; only its
  // heading switches.
  const ImVec2 turn{freeX, laneY + depth * 0.12f};
  // The first 0.7 of progress is the lane and the last 0.3 the bay. Each leg is rescaled to 0..1:
  // progress 0.35 is halfway along the lane, 0.85 halfway into the bay.
  if (progress < 0.7f) {
    DrawTopDownCar(list, palette, Lerp(laneStart, turn, Smooth(progress / 0.7f)), carLength,
                   CarHeading::Horizontal, palette.playerCar.rgba);
  } else {
    DrawTopDownCar(list, palette, Lerp(turn, bayCentre, Smooth((progress - 0.7f) / 0.3f)),
                   carLength, CarHeading::Vertical, palette.playerCar.rgba);
  }
}

void DrawGameIcon(ImDrawList& list, const CarParkPalette& palette, ImVec2 min, ImVec2 max) {
  // The shorter side sets the roundings, the inset and the car, so the car keeps its shape in a
  // box that is not square.
  const float size = std::min(max.x - min.x, max.y - min.y);
  list.AddRectFilled(min, max, palette.iconTile.rgba, size * 0.22f);
  list.AddRectFilled(ImVec2(min.x + size * 0.1f, min.y + size * 0.1f),
                     ImVec2(max.x - size * 0.1f, max.y - size * 0.1f), palette.asphalt.rgba,
                     size * 0.14f);
  DrawTopDownCar(list, palette,
                 ImVec2((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f + size * 0.08f),
                 size * 0.55f, CarHeading::Vertical, palette.playerCar.rgba);
}

void DrawGradient(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 top, ImU32 bottom) {
  // Corners go clockwise from the top left, so each colour is given twice to fill its edge.
  list.AddRectFilledMultiColor(min, max, top, top, bottom, bottom);
}

}  // namespace backend
