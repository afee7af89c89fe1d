/*
 * Breaks a text into measured lines, searches for a size at which they fit a box, and adds them to
 * an ImGui draw list. Draw takes its layout from LayoutFor, which runs Fit only for a key not yet
 * cached; Fit calls Lines again for each size it tries. Cached layouts keep font pointers and
 * views into their own entry's text, so they hold only while the font atlas and that entry live.
 */
#include "platform/backend/ui/UiText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace backend {
namespace {

constexpr float kShrinkStep = 0.92f;
// Shrinking stops here, so a long text in a small box can still run over its edges.
constexpr float kSmallestSize = 8.0f;
// A single line is kept unless wrapping allows clearly larger letters.
constexpr float kSingleLinePreference = 0.85f;
// Bounded: counters and timers make new texts every frame.
constexpr std::size_t kMaxCachedLayouts = 512;

// Weighted brightness out of 255: yellow gives about 226 and counts as light, pure green gives
// 149.7 and does not.
bool IsLight(ImU32 color) {
  const float r = static_cast<float>((color >> IM_COL32_R_SHIFT) & 0xFF);
  const float g = static_cast<float>((color >> IM_COL32_G_SHIFT) & 0xFF);
  const float b = static_cast<float>((color >> IM_COL32_B_SHIFT) & 0xFF);
  return 0.299f * r + 0.587f * g + 0.114f * b > 150.0f;
}

float Widest(const std::vector<float>& widths) {
  return widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
}

// Holds what Fit depends on, with the box cut to whole pixels. Alignment and colour are left out
// because they only matter when drawing, so texts differing in those share a layout.
std::string CacheKey(const std::string& text, const TextBox& box, const TextStyle& style) {
  return std::to_string(static_cast<int>(box.max.x - box.min.x)) + 'x' +
         std::to_string(static_cast<int>(box.max.y - box.min.y)) + ':' +
         std::to_string(style.authoredSize) + ':' + std::to_string(style.fitShare) + ':' +
         std::to_string(style.maxFittedSize) + ':' +
         std::to_string(static_cast<int>(style.weight)) + ':' + text;
}

}  // namespace

UiText::Layout UiText::Lines(std::string_view text, float size, float wrapWidth,
                             FontWeight weight) const {
  Layout layout;
  layout.font = fonts_.Pick(size, weight);
  layout.size = size;
  if (layout.font == nullptr) {
    return layout;
  }
  // The wrap call takes a scale relative to the font's own size, the measuring call below a size
  // in pixels.
  const float fontScale = size / layout.font->FontSize;
  const char* cursor = text.data();
  const char* const end = text.data() + text.size();
  for (;;) {
    const char* paragraphEnd = std::find(cursor, end, '\n');
    // Runs at least once per paragraph, so an empty one still takes up a line: "a\n\nb" gives
    // three lines, and an empty text gives one.
    do {
      const char* lineEnd = paragraphEnd;
      if (wrapWidth > 0.0f) {
        lineEnd = layout.font->CalcWordWrapPositionA(fontScale, cursor, paragraphEnd, wrapWidth);
        // A box too narrow for one character must still advance the cursor, or the loop would
        // never end.
        if (lineEnd == cursor && cursor < paragraphEnd) {
          lineEnd = cursor + 1;
        }
      }
      // Spaces at a break are left out of the width, which would otherwise push centred and
      // right-aligned lines off.
      const char* trimmed = lineEnd;
      while (trimmed > cursor && trimmed[-1] == ' ') {
        --trimmed;
      }
      layout.lines.emplace_back(cursor, static_cast<std::size_t>(trimmed - cursor));
      layout.widths.push_back(layout.font->CalcTextSizeA(size, FLT_MAX, 0.0f, cursor, trimmed).x);
      cursor = lineEnd;
      while (cursor < paragraphEnd && *cursor == ' ') {
        ++cursor;
      }
    } while (cursor < paragraphEnd);
    if (paragraphEnd == end) {
      break;
    }
    cursor = paragraphEnd + 1;
  }
  return layout;
}

UiText::Layout UiText::Fit(std::string_view text, float width, float height,
                           const TextStyle& style) const {
  const float start = style.authoredSize > 0.0f
                          ? style.authoredSize
                          : std::min(height * style.fitShare, style.maxFittedSize);
  const Layout unwrapped = Lines(text, start, 0.0f, style.weight);
  const float lineCount = static_cast<float>(unwrapped.lines.size());
  const float singleSize = std::max(
      kSmallestSize, start * std::min({1.0f, width / std::max(1.0f, Widest(unwrapped.widths)),
                                       height / std::max(1.0f, lineCount * start)}));
  // The margin absorbs float rounding. A start size below the smallest one also returns here,
  // unchanged.
  if (singleSize >= start * 0.999f) {
    return unwrapped;
  }
  float size = start;
  Layout wrapped = Lines(text, size, width, style.weight);
  // Wrapping is redone at each size because smaller letters move the breaks. If the example's text
  // wraps to two lines, 30 shrinks in five steps to about 19.8, where two lines fit in 40.
  while (size > kSmallestSize && (Widest(wrapped.widths) > width ||
                                  static_cast<float>(wrapped.lines.size()) * size > height)) {
    size = std::max(kSmallestSize, size * kShrinkStep);
    wrapped = Lines(text, size, width, style.weight);
  }
  // In that example 20 is above 19.8 * 0.85, so the single line wins.
  if (singleSize >= size * kSingleLinePreference) {
    return Lines(text, singleSize, 0.0f, style.weight);
  }
  return wrapped;
}

const UiText::Layout& UiText::LayoutFor(const std::string& text, const TextBox& box,
                                        const TextStyle& style) {
  // Clearing comes before the insertion, so the returned reference stays good until a later call
  // or Forget.
  if (layouts_.size() > kMaxCachedLayouts) {
    layouts_.clear();
  }
  auto [it, inserted] = layouts_.try_emplace(CacheKey(text, box, style));
  Entry& entry = it->second;
  if (inserted) {
    // The layout's views must point into the entry's own copy, since the caller's string may be
    // gone by the next frame. Map entries do not move when the table grows.
    entry.text = text;
    entry.layout = Fit(entry.text, box.max.x - box.min.x, box.max.y - box.min.y, style);
  }
  return entry.layout;
}

void UiText::Draw(ImDrawList& list, const std::string& text, const TextBox& box,
                  const TextStyle& style, ImU32 color) {
  if (text.empty() || box.max.x <= box.min.x || box.max.y <= box.min.y) {
    return;
  }
  const Layout& layout = LayoutFor(text, box, style);
  if (layout.font == nullptr) {
    return;
  }
  const float blockHeight = static_cast<float>(layout.lines.size()) * layout.size;
  // A block taller than the box gets a start above its top and so overflows both edges equally.
  float y = std::round((box.min.y + box.max.y - blockHeight) * 0.5f);
  const float shadowOffset = std::max(1.0f, std::round(layout.size * 0.05f));
  const ImU32 alpha = (color >> IM_COL32_A_SHIFT) & 0xFF;
  // The shadow fades along with the text: an opaque text gives it an alpha of 90.
  const ImU32 shadow = IM_COL32(0, 20, 40, alpha * 90 / 255);
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const std::string_view line = layout.lines[i];
    float x = box.min.x;
    if (style.alignment == engine::TextAlignment::Center) {
      x = (box.min.x + box.max.x - layout.widths[i]) * 0.5f;
    } else if (style.alignment == engine::TextAlignment::Right) {
      x = box.max.x - layout.widths[i];
    }
    x = std::round(x);
    if (IsLight(color)) {
      list.AddText(layout.font, layout.size, ImVec2(x, y + shadowOffset), shadow, line.data(),
                   line.data() + line.size());
    }
    list.AddText(layout.font, layout.size, ImVec2(x, y), color, line.data(),
                 line.data() + line.size());
    y += layout.size;
  }
}

}  // namespace backend
