/*
 * Keeps one chosen colour in two forms, RGB and hue-saturation-value, and converts between them.
 * SetColor starts from RGB and SetHsv from hue-saturation-value; both end in Change, which stores
 * the pair and reports a new colour. Nudge goes through SetHsv, so it shares its checks and
 * clamping. Remember fills both forms from startingColor before the first showing or change; until
 * then the getters compute their answer from startingColor.
 */
#include "platform/engine/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"

namespace engine {
namespace {

// NaN and both infinities become 0, so positive infinity does not end up as 1; std::clamp alone
// would let NaN through.
float Unit(float value) {
  return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

Color Clamped(const Color& color) {
  return {Unit(color.r), Unit(color.g), Unit(color.b), Unit(color.a)};
}

Hsv Clamped(const Hsv& hsv) {
  return {Unit(hsv.h), Unit(hsv.s), Unit(hsv.v)};
}

}  // namespace

Hsv HsvOf(const Color& color, const Hsv& keep) {
  const float high = std::max({color.r, color.g, color.b});
  const float low = std::min({color.r, color.g, color.b});
  const float spread = high - low;
  Hsv hsv{keep.h, keep.s, high};
  // Black: the division below would be by zero, so hue and saturation stay those of keep.
  if (high <= 0.0f) {
    return hsv;
  }
  hsv.s = spread / high;
  // Grey: saturation is a true 0 by now, but the hue has no spread to be measured from and stays
  // that of keep.
  if (spread <= 0.0f) {
    return hsv;
  }
  // Position on the circle in sixths, counted from the strongest component. For (0, 0.5, 1) blue
  // is highest and the spread is 1, so sixths = 4 + (0 - 0.5) / 1 = 3.5 and the hue is about
  // 0.583.
  float sixths = 0.0f;
  if (high == color.r) {
    sixths = (color.g - color.b) / spread;
  } else if (high == color.g) {
    sixths = 2.0f + (color.b - color.r) / spread;
  } else {
    sixths = 4.0f + (color.r - color.g) / spread;
  }
  hsv.h = sixths / 6.0f;
  // Reds with more blue than green come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083,
  // which wraps to 0.917.
  if (hsv.h < 0.0f) {
    hsv.h += 1.0f;
  }
  return hsv;
}

Color ColorOf(const Hsv& hsv, float alpha) {
  // The hue's sixth of the circle, and how far into it.
  const float sixths = (hsv.h >= 1.0f ? 0.0f : hsv.h) * 6.0f;
  // Hue 3.5 / 6 at full saturation and value gives sector 3 and into 0.5, so p = 0, q = 0.5 and
  // the result is (0, 0.5, 1), the reverse of HsvOf.
  const int sector = std::clamp(static_cast<int>(sixths), 0, 5);
  const float into = sixths - static_cast<float>(sector);
  const float v = hsv.v;
  const float p = v * (1.0f - hsv.s);
  const float q = v * (1.0f - hsv.s * into);
  const float t = v * (1.0f - hsv.s * (1.0f - into));
  switch (sector) {
    case 0:
      return {v, t, p, alpha};
    case 1:
      return {q, v, p, alpha};
    case 2:
      return {p, v, t, alpha};
    case 3:
      return {p, q, v, alpha};
    case 4:
      return {t, p, v, alpha};
    default:
      return {v, p, q, alpha};
  }
}

const ComponentType& ColorPicker::StaticType() {
  static const ComponentType type =
      ComponentType::Define<ColorPicker>("ColorPicker")
          .Field("startingColor", &ColorPicker::startingColor)
          .Field("interactable", &ColorPicker::interactable)
          .Field("onColorChanged", &ColorPicker::onColorChanged)
          .Operation("SetStartingColor", &ColorPicker::SetStartingColor)
          .Operation("SetColor", &ColorPicker::SetColor)
          .Operation("Show", &ColorPicker::Show)
          .Operation("Hide", &ColorPicker::Hide)
          .Operation("SetBufferColorNull", &ColorPicker::SetBufferColorNull);
  return type;
}

void ColorPicker::OnShow() {
  Remember();
}

void ColorPicker::Remember() {
  // A later showing must not reset the colour, so only the first call after construction or
  // SetBufferColorNull fills the state.
  if (remembered_) {
    return;
  }
  remembered_ = true;
  color_ = Clamped(startingColor);
  hsv_ = HsvOf(color_);
}

Color ColorPicker::CurrentColor() const {
  return remembered_ ? color_ : Clamped(startingColor);
}

Hsv ColorPicker::CurrentHsv() const {
  return remembered_ ? hsv_ : HsvOf(Clamped(startingColor));
}

void ColorPicker::SetStartingColor(const Color& color) {
  startingColor = color;
}

void ColorPicker::SetColorWithoutNotify(const Color& color) {
  Remember();
  color_ = Clamped(color);
  hsv_ = HsvOf(color_, hsv_);
}

void ColorPicker::SetColor(const Color& color) {
  // Fills color_ first, so Change compares with the starting colour: setting an unremembered
  // picker to its startingColor notifies nobody.
  Remember();
  const Color next = Clamped(color);
  Change(next, HsvOf(next, hsv_));
}

void ColorPicker::SetHsv(const Hsv& hsv) {
  if (!interactable || !Owner().ActiveInHierarchy()) {
    return;
  }
  Remember();
  const Hsv next = Clamped(hsv);
  // Passes next itself instead of deriving it from the colour, which would lose the exact hue at
  // grey or black.
  Change(ColorOf(next, color_.a), next);
}

void ColorPicker::Change(const Color& color, const Hsv& hsv) {
  // Stored before the comparison: dragging the hue at saturation 0 leaves the RGB equal, yet the
  // new hue must be kept.
  hsv_ = hsv;
  if (color == color_) {
    return;
  }
  color_ = color;
  // Last: a listener may remove the picker.
  onColorChanged.Invoke(EventArg{color});
}

void ColorPicker::Show() {
  Owner().SetActive(true);
}

void ColorPicker::Hide() {
  Owner().SetActive(false);
}

// Only the flag is cleared; color_ and hsv_ go unread until Remember overwrites them, and
// CurrentColor answers with startingColor at once.
void ColorPicker::SetBufferColorNull() {
  remembered_ = false;
}

void ColorPicker::NextChannel() {
  switch (channel_) {
    case PickerChannel::Hue:
      channel_ = PickerChannel::Saturation;
      break;
    case PickerChannel::Saturation:
      channel_ = PickerChannel::Value;
      break;
    case PickerChannel::Value:
      channel_ = PickerChannel::Hue;
      break;
  }
}

void ColorPicker::Nudge(int steps) {
  Hsv next = CurrentHsv();
  const float by = static_cast<float>(steps);
  switch (channel_) {
    case PickerChannel::Hue:
      next.h += by * kHueStep;
      // Brings the hue back into one turn in either direction: one step down from 0 gives -0.028,
      // whose floor is -1, so it becomes 0.972.
      next.h -= std::floor(next.h);
      break;
    case PickerChannel::Saturation:
      next.s += by * kShareStep;
      break;
    case PickerChannel::Value:
      next.v += by * kShareStep;
      break;
  }
  SetHsv(next);
}

}  // namespace engine
