// A UI text: the string it shows and its colour.
#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

class Text : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  const std::string& Value() const { return text; }
  void SetText(const std::string& value) { text = value; }

  std::string text;
  Color color{0.1f, 0.1f, 0.1f, 1.0f};
};

}  // namespace engine
