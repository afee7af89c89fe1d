// A UI text: the string it shows, its colour, its size in reference-screen pixels (0 fits the
// text to its rectangle's height) and its alignment within the rectangle.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/EnumNames.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

template <>
struct EnumNames<TextAlignment> {
  static constexpr std::array<std::string_view, 3> kNames = {"Left", "Center", "Right"};
};

class Text : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  const std::string& Value() const { return text; }
  void SetText(const std::string& value) { text = value; }

  std::string text;
  Color color{0.1f, 0.1f, 0.1f, 1.0f};
  float fontSize = 0.0f;
  TextAlignment alignment = TextAlignment::Center;
};

}  // namespace engine
