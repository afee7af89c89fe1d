/*
 * Registers the slider's fields and operations under their authored names and keeps values set
 * through its methods within the range.
 */
#include "platform/engine/Slider.h"

#include <algorithm>

#include "platform/engine/ComponentType.h"

namespace engine {

const ComponentType& Slider::StaticType() {
  static const ComponentType type =
      ComponentType::Define<Slider>("Slider")
          .Field("minValue", &Slider::minValue)
          .Field("maxValue", &Slider::maxValue)
          .Field("value", &Slider::value)
          .Field("interactable", &Slider::interactable)
          .Field("onValueChanged", &Slider::onValueChanged)
          .Operation("SetValue", &Slider::SetValue)
          .Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
  return type;
}

void Slider::SetValueWithoutNotify(float newValue) {
  // std::clamp needs its low bound first, so a reversed range (10 to 0) is put in order.
  value = std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::SetValue(float newValue) {
  const float before = value;
  SetValueWithoutNotify(newValue);
  // Compared after clamping: at 1 in a 0 to 1 range, SetValue(5) runs no event.
  if (value != before) {
    onValueChanged.Invoke(EventArg{value});
  }
}

}  // namespace engine
