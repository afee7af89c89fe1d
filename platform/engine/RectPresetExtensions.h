// Layout presets for UI rectangles: where a rectangle is anchored in its parent and where its
// pivot lies, as named places. Coordinates are fractions of the parent, (0, 0) bottom left.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/EnumNames.h"

namespace engine {

class RectTransform;

enum class AnchorPresets {
  TopLeft,
  TopCenter,
  TopRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  BottomLeft,
  BottonCenter,
  BottomRight,
  BottomStretch,
  VertStretchLeft,
  VertStretchRight,
  VertStretchCenter,
  HorStretchTop,
  HorStretchMiddle,
  HorStretchBottom,
  StretchAll,
};

enum class PivotPresets {
  TopLeft,
  TopCenter,
  TopRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};

template <>
struct EnumNames<AnchorPresets> {
  static constexpr std::array<std::string_view, 17> kNames = {
      "TopLeft",           "TopCenter",     "TopRight",         "MiddleLeft",
      "MiddleCenter",      "MiddleRight",   "BottomLeft",       "BottonCenter",
      "BottomRight",       "BottomStretch", "VertStretchLeft",  "VertStretchRight",
      "VertStretchCenter", "HorStretchTop", "HorStretchMiddle", "HorStretchBottom",
      "StretchAll"};
};

template <>
struct EnumNames<PivotPresets> {
  static constexpr std::array<std::string_view, 9> kNames = {
      "TopLeft",     "TopCenter",  "TopRight",     "MiddleLeft", "MiddleCenter",
      "MiddleRight", "BottomLeft", "BottomCenter", "BottomRight"};
};

struct RectPresetExtensions {
  // Sets the anchored position to the offset, then the anchors of the preset. BottomStretch and
  // values outside the presets change only the position.
  static void SetAnchor(RectTransform& rect, AnchorPresets preset, int offsetX = 0,
                        int offsetY = 0);
  // Sets the pivot of the preset; a value outside the presets changes nothing.
  static void SetPivot(RectTransform& rect, PivotPresets preset);
};

}  // namespace engine
