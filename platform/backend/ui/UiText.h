// Lays out and draws UI texts: the size is the authored one or, when none, fitted to the
// rectangle's height; either shrinks until the text fits its rectangle, wrapping at word
// boundaries where lines fit better. Lines are aligned left, centred or right and the block is
// centred vertically. Light texts get a soft shadow so they read over any background.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <imgui.h>

#include "platform/backend/ui/UiFonts.h"
#include "platform/engine/Text.h"

namespace backend {

struct TextBox {
  ImVec2 min;  // pixels, origin top left
  ImVec2 max;
};

struct TextStyle {
  float authoredSize = 0.0f;   // pixels; 0 fits the box
  float fitShare = 0.6f;       // of the box's height, when fitted
  float maxFittedSize = 0.0f;  // pixels
  engine::TextAlignment alignment = engine::TextAlignment::Center;
  FontWeight weight = FontWeight::Bold;
};

class UiText {
 public:
  explicit UiText(const UiFonts& fonts) : fonts_(fonts) {}

  void Draw(ImDrawList& list, const std::string& text, const TextBox& box, const TextStyle& style,
            ImU32 color);
  // Layouts depend on the fonts: forget them when the atlas is rebuilt.
  void Forget() { layouts_.clear(); }

 private:
  struct Layout {
    ImFont* font = nullptr;
    float size = 0.0f;
    std::vector<std::string_view> lines;  // views into the cached text
    std::vector<float> widths;
  };
  struct Entry {
    std::string text;
    Layout layout;
  };

  const Layout& LayoutFor(const std::string& text, const TextBox& box, const TextStyle& style);
  Layout Fit(std::string_view text, float width, float height, const TextStyle& style) const;
  Layout Lines(std::string_view text, float size, float wrapWidth, FontWeight weight) const;

  const UiFonts& fonts_;
  std::unordered_map<std::string, Entry> layouts_;
};

}  // namespace backend
