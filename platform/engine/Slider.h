// A UI slider: a value within a range. Setting it through SetValue runs its change event, as a
// drag does; SetValueWithoutNotify only moves it (a screen showing a saved value). Both are
// operations authored events may call.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

class Slider : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  // Both clamp to the range; only SetValue notifies, and only when the value changed.
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);

  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  bool interactable = true;
  Event onValueChanged{ArgKind::Float};
};

}  // namespace engine
