/*
 * Turns laid-out UI items into Dear ImGui draw commands, back to front, so the order of the span
 * decides what covers what. For each item Paint converts the rectangle from reference units to
 * whole pixels, derives a look from the pointer state and passes both to the helpers for images,
 * sliders, texts and the rest. A second pass puts the navigation highlight over everything painted
 * in that call. The helpers read the scale and the coordinate conversion through frame_, which
 * Paint sets first, so they must run only from inside Paint. Clip rectangles pushed on the way are
 * popped before the next item.
 */
#include "platform/backend/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/backend/ui/ColorPickerView.h"
#include "platform/engine/Color.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/ScrollSnapList.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Spotlight.h"
#include "platform/engine/Text.h"

namespace backend {
namespace {

// Reference units.
constexpr float kCornerRadius = 14.0f;
// Shared by the lip itself, the sink of a pressed control, the highlight and the ring, so a change
// here moves all four together.
constexpr float kButtonLip = 6.0f;
constexpr float kMaxFittedText = 64.0f;
constexpr float kMaxFittedParagraph = 30.0f;
// A fitted text takes this share of its rectangle's height; a control's label a little less.
constexpr float kTextShare = 0.6f;
constexpr float kLabelShare = 0.5f;
// At most this much on each side; PaintText lowers it to a tenth of the width for narrow labels.
constexpr float kTextInset = 8.0f;
constexpr float kHighlightWidth = 4.0f;
// A spotlight's ring stands this far outside its control and breathes out by kRingPulse.
constexpr float kRingGap = 12.0f;
constexpr float kRingWidth = 6.0f;
constexpr float kRingPulse = 8.0f;
// Texts longer than this read as paragraphs and use the regular weight.
constexpr std::size_t kParagraphLength = 48;

// The GL name is widened to pointer size before the cast, since GLuint is narrower than a pointer
// on 64-bit platforms.
ImTextureID TextureId(GLuint texture) {
  return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

// Buttons, tick boxes and sliders are keys to push: they light up, sink and stand on a lip. A
// list or a picker is a surface to drag on: it only greys out when not interactable.
bool IsPushable(const engine::SceneObject& control) {
  return control.GetComponent<engine::ScrollSnapList>() == nullptr &&
         control.GetComponent<engine::ColorPicker>() == nullptr;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: a panel
// starting exactly where its list ends is skipped.
bool Overlaps(const engine::UiRect& a, const engine::UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The order of the tests matters. Disabled comes before the pushable test so that lists and
// pickers can still grey out, and pressed comes before hovered because a held control is usually
// under the pointer too.
ControlLook LookOf(const UiItem& item, const UiInteraction& interaction) {
  if (item.control == nullptr) {
    return ControlLook::Plain;
  }
  if (!IsInteractable(*item.control)) {
    return ControlLook::Disabled;
  }
  if (!IsPushable(*item.control)) {
    return ControlLook::Plain;
  }
  if (item.control == interaction.pressed) {
    return ControlLook::Pressed;
  }
  if (item.control == interaction.hovered) {
    return ControlLook::Hovered;
  }
  return ControlLook::Normal;
}

// Allows one unit of slack on each side: on a 1280 by 720 reference, a rectangle from 0.5 to
// 1279.5 across still counts as full width.
bool CoversScreen(const engine::UiRect& rect, const glm::vec2& reference) {
  return rect.min.x <= 1.0f && rect.min.y <= 1.0f && rect.max.x >= reference.x - 1.0f &&
         rect.max.y >= reference.y - 1.0f;
}

engine::Color Darker(engine::Color color, float by) {
  return {color.r * by, color.g * by, color.b * by, color.a};
}

// The colour a control's own image shows in the look.
engine::Color LookColor(engine::Color color, ControlLook look) {
  switch (look) {
    case ControlLook::Hovered:
      // Moves each channel 16% of the way to white, so 0.5 becomes 0.58 and a channel already at 1
      // stays there.
      return {color.r + (1.0f - color.r) * 0.16f, color.g + (1.0f - color.g) * 0.16f,
              color.b + (1.0f - color.b) * 0.16f, color.a};
    case ControlLook::Pressed:
      return Darker(color, 0.78f);
    case ControlLook::Disabled: {
      // Brightness weighted by channel. Each channel goes three quarters of the way to it and is
      // then dimmed to 80%: pure red has grey 0.299 and ends near 0.38 red with 0.18 green and
      // blue, so a trace of the hue remains.
      const float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
      const auto mix = [grey](float c) { return (c + (grey - c) * 0.75f) * 0.8f; };
      return {mix(color.r), mix(color.g), mix(color.b), color.a * 0.8f};
    }
    case ControlLook::Plain:
    case ControlLook::Normal:
      break;
  }
  return color;
}

ImU32 ToImColor(const engine::Color& color) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
             std::clamp(color.b, 0.0f, 1.0f), std::clamp(color.a, 0.0f, 1.0f)));
}

}  // namespace

void UiPainter::Paint(ImDrawList& list, std::span<const UiItem> items, const UiFrame& frame,
                      const UiInteraction& interaction) {
  // Points at the caller's frame, which need not outlive this call; every call sets it anew before
  // a helper reads it.
  frame_ = &frame;
  // Rounded to whole pixels so that a sunk control stays as sharp as a resting one: at 1.5 pixels
  // per unit, 5.4 becomes 5.
  const float sink = std::round(kButtonLip * 0.6f * frame.scale);
  for (const UiItem& item : items) {
    if (item.clipped && !Overlaps(item.rect, item.clip)) {
      continue;
    }
    // Reference y grows upwards and pixel y downwards, so the top left pixel corner comes from
    // min.x and max.y.
    const glm::vec2 topLeft = frame.ToPixels({item.rect.min.x, item.rect.max.y});
    const glm::vec2 bottomRight = frame.ToPixels({item.rect.max.x, item.rect.min.y});
    const ControlLook look = LookOf(item, interaction);
    // A held control and everything on it sink onto its lip.
    const float dy =
        item.control != nullptr && item.control == interaction.pressed && IsPushable(*item.control)
            ? sink
            : 0.0f;
    const ImVec2 min{std::round(topLeft.x), std::round(topLeft.y) + dy};
    const ImVec2 max{std::round(bottomRight.x), std::round(bottomRight.y) + dy};
    // Handled before the clip is pushed: the ring stands outside its target's rectangle, and
    // leaving here must not skip a pop.
    if (item.ring != nullptr) {
      PaintRing(list, item, min, max, interaction);
      continue;
    }
    // The looks change the control's own image and label, not the pictures on it.
    const bool own = item.control == item.object;
    if (item.clipped) {
      PushClip(list, item.clip);
    }
    if (item.image != nullptr) {
      PaintImage(list, item, min, max, own ? look : ControlLook::Plain,
                 own && IsPushable(*item.object));
    }
    if (item.minimap != nullptr) {
      hud_.PaintMinimap(list, *item.minimap, min, max, frame.scale * item.scale);
    }
    if (item.arrow != nullptr) {
      HudPainter::PaintDirectionArrow(list, *item.arrow, min, max);
    }
    // A slider with child objects gets no plain track and knob here.
    if (item.slider != nullptr && item.object->ChildCount() == 0) {
      PaintSlider(list, item, min, max);
    }
    if (item.picker != nullptr) {
      PaintColorPicker(list, frame, item, look == ControlLook::Disabled,
                       item.object == interaction.highlighted);
    }
    if (item.text != nullptr) {
      PaintText(list, item, min, max, own ? look : ControlLook::Plain);
    }
    if (item.clipped) {
      list.PopClipRect();
    }
  }
  // Runs after all items so that later siblings cannot cover the outline, and outside any item's
  // clip. When the items are painted in parts, the part holding the highlighted control draws it.
  for (const UiItem& item : items) {
    if (item.object == interaction.highlighted && item.object == item.control) {
      PaintHighlight(list, item, interaction);
      break;
    }
  }
}

// Intersects with the clip already in force. The caller must pop it; the corners are rounded as
// the items' are, so a panel and its list's edge meet on the same pixel.
void UiPainter::PushClip(ImDrawList& list, const engine::UiRect& clip) const {
  const glm::vec2 topLeft = frame_->ToPixels({clip.min.x, clip.max.y});
  const glm::vec2 bottomRight = frame_->ToPixels({clip.max.x, clip.min.y});
  list.PushClipRect(ImVec2(std::round(topLeft.x), std::round(topLeft.y)),
                    ImVec2(std::round(bottomRight.x), std::round(bottomRight.y)), true);
}

void UiPainter::PaintImage(ImDrawList& list, const UiItem& item, ImVec2 min, ImVec2 max,
                           ControlLook look, bool withLip) {
  const engine::Image& image = *item.image;
  // Found even while it shows nothing (an empty bar), so the picture counts as the screen's
  // own, and at the size its appear animations grow it to, so it is not loaded again as it
  // grows.
  const Picture* picture = image.sprite.empty()
                               ? nullptr
                               : textures_.Find(image.sprite, (max.x - min.x) / item.scale,
                                                (max.y - min.y) / item.scale);
  // Must stay after the picture lookup and before the clip is pushed. Past this point both sides
  // are positive, which the corner radii below rely on.
  if (image.fillAmount <= 0.0f || max.x <= min.x || max.y <= min.y) {
    return;
  }
  const float px = frame_->scale * item.scale;
  const bool fullScreen = CoversScreen(item.rect, frame_->reference);
  const float shortSide = std::min(max.x - min.x, max.y - min.y);
  // Full-screen images keep square corners, or the background would show through at the screen's
  // corners. Elsewhere the radius is capped at 30% of the short side: at one pixel per unit, a bar
  // 20 pixels high gets 6 instead of 14.
  const float rounding = fullScreen ? 0.0f : std::min(kCornerRadius * px, shortSide * 0.3f);
  const engine::Color color = LookColor(image.color, look);
  const bool filled = image.fillAmount < 1.0f;
  if (filled) {
    // A partial fill cuts the full shape instead of narrowing it, so the picture is not squeezed
    // and the left corners keep their radius: 0.25 of a 200 pixel bar shows its first 50 pixels.
    list.PushClipRect(min, ImVec2(min.x + (max.x - min.x) * image.fillAmount, max.y), true);
  }
  if (picture != nullptr) {
    list.AddImageRounded(TextureId(picture->texture), min, max, ImVec2(0, 0), ImVec2(1, 1),
                         ToImColor(color), std::min(rounding, shortSide * 0.12f));
  } else {
    // Plain-colour controls stand on a darker lip, like a key that can be pushed.
    if (withLip) {
      const float lip = std::round(kButtonLip * px);
      // The rectangle passed in has already moved down by the sink, so the lip takes it back and
      // stays put while the face drops. At one pixel per unit the lip is 6 and the sink 4: the
      // pressed face moves down 4, and the lip's lower edge is at 4 + 6 - 4 = 6, as at rest.
      const float sunk = look == ControlLook::Pressed ? std::round(kButtonLip * 0.6f * px) : 0.0f;
      list.AddRectFilled(ImVec2(min.x, min.y + lip - sunk), ImVec2(max.x, max.y + lip - sunk),
                         ToImColor(Darker(color, 0.62f)), rounding);
    }
    list.AddRectFilled(min, max, ToImColor(color), rounding);
  }
  if (filled) {
    list.PopClipRect();
  }
}

void UiPainter::PaintText(ImDrawList& list, const UiItem& item, ImVec2 min, ImVec2 max,
                          ControlLook look) {
  const engine::Text& text = *item.text;
  const float px = frame_->scale * item.scale;
  // A control's own label keeps clear of its edges.
  const bool label = item.control == item.object && item.image != nullptr;
  if (label) {
    // At one pixel per unit a label 200 pixels wide loses 8 on each side, one 50 wide only 5.
    const float inset = std::min(kTextInset * px, (max.x - min.x) * 0.1f);
    min.x += inset;
    max.x -= inset;
  }
  const bool paragraph = text.text.size() > kParagraphLength;
  TextStyle style;
  // Sizes are turned into pixels here, appear animation included; fitShare is a ratio and stays
  // unscaled.
  style.authoredSize = text.fontSize * px;
  style.fitShare = label ? kLabelShare : kTextShare;
  style.maxFittedSize = (paragraph ? kMaxFittedParagraph : kMaxFittedText) * px;
  style.alignment = text.alignment;
  style.weight = paragraph ? FontWeight::Regular : FontWeight::Bold;
  engine::Color color = text.color;
  // The only look that changes a text: it fades instead of turning grey.
  if (look == ControlLook::Disabled) {
    color.a *= 0.6f;
  }
  text_.Draw(list, text.text, TextBox{min, max}, style, ToImColor(color));
}

void UiPainter::PaintSlider(ImDrawList& list, const UiItem& item, ImVec2 min, ImVec2 max) {
  const engine::Slider& slider = *item.slider;
  const float span = slider.maxValue - slider.minValue;
  // An empty or reversed range would divide by zero or flip the direction, so the knob then rests
  // at the left end. For a range of 0 to 10, the value 2.5 gives 0.25.
  const float share =
      span > 0.0f ? std::clamp((slider.value - slider.minValue) / span, 0.0f, 1.0f) : 0.0f;
  const float height = max.y - min.y;
  const float middle = (min.y + max.y) * 0.5f;
  const float track = std::max(2.0f, height * 0.3f);
  const ImVec2 trackMin{min.x, middle - track * 0.5f};
  const ImVec2 trackMax{max.x, middle + track * 0.5f};
  list.AddRectFilled(trackMin, trackMax, IM_COL32(255, 255, 255, 70), track * 0.5f);
  // The knob's centre travels the full width, so at either end part of the circle reaches past the
  // rectangle.
  const float knobX = min.x + (max.x - min.x) * share;
  list.AddRectFilled(trackMin, ImVec2(knobX, trackMax.y), IM_COL32(250, 140, 33, 255),
                     track * 0.5f);
  list.AddCircleFilled(ImVec2(knobX, middle), height * 0.45f, IM_COL32(255, 255, 255, 255));
}

void UiPainter::PaintHighlight(ImDrawList& list, const UiItem& item,
                               const UiInteraction& interaction) {
  const float px = frame_->scale * item.scale;
  const glm::vec2 topLeft = frame_->ToPixels({item.rect.min.x, item.rect.max.y});
  const glm::vec2 bottomRight = frame_->ToPixels({item.rect.max.x, item.rect.min.y});
  const float grow = kHighlightWidth * px;
  // Maps the sine to 0 to 1, so the alpha below swings between 170 and 255, about once every 1.26
  // seconds.
  const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(interaction.seconds * 5.0));
  const ImU32 color = IM_COL32(255, 236, 140, static_cast<int>(170 + 85 * pulse));
  const float shortSide = std::min(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
  // Only pushable controls have the outline extended downwards, to take in the lip.
  const float lip = IsPushable(*item.object) ? kButtonLip * px : 0.0f;
  list.AddRect(ImVec2(topLeft.x - grow, topLeft.y - grow),
               ImVec2(bottomRight.x + grow, bottomRight.y + grow + lip), color,
               std::min(kCornerRadius * px, shortSide * 0.3f) + grow, 0, grow);
}

void UiPainter::PaintRing(ImDrawList& list, const UiItem& item, ImVec2 min, ImVec2 max,
                          const UiInteraction& interaction) {
  const float px = frame_->scale;
  const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(interaction.seconds * 4.0));
  // Between 12 and 20 units outside the target, following the frame's scale but not the item's
  // appear scale.
  const float grow = (kRingGap + kRingPulse * pulse) * px;
  const engine::Color color = item.ring->ringColor;
  const float shortSide = std::min(max.x - min.x, max.y - min.y);
  // Adding the distance to the radius keeps the ring's curve parallel to the control's corner as
  // it breathes.
  const float rounding = std::min(kCornerRadius * px, shortSide * 0.3f) + grow;
  const ImVec2 outerMin{min.x - grow, min.y - grow};
  // Round the control's lip too.
  const ImVec2 outerMax{max.x + grow, max.y + grow + kButtonLip * px};
  // A soft halo outside a solid band, so the ring reads on dark and light screens alike.
  engine::Color halo = color;
  // Fades as the ring widens: half of the ring's alpha at its narrowest, 0.15 of it at its widest.
  halo.a *= 0.35f * (1.0f - pulse) + 0.15f;
  // Lies one stroke width further out than the band, so the two strokes sit side by side instead
  // of overlapping.
  list.AddRect(ImVec2(outerMin.x - kRingWidth * px, outerMin.y - kRingWidth * px),
               ImVec2(outerMax.x + kRingWidth * px, outerMax.y + kRingWidth * px), ToImColor(halo),
               rounding + kRingWidth * px, 0, kRingWidth * px);
  list.AddRect(outerMin, outerMax, ToImColor(color), rounding, 0, kRingWidth * px);
}

}  // namespace backend
