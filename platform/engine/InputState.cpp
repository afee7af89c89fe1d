/*
 * Holds the parts of the input state that need a rule: spelling keys and axes by name, telling a
 * fresh press from a held key, and clamping axes.
 */
#include "platform/engine/InputState.h"

#include <algorithm>

namespace engine {

std::optional<Key> KeyFromName(std::string_view name) {
  return EnumFromName<Key>(name);
}

std::string_view KeyName(Key key) {
  return EnumNames<Key>::kNames[static_cast<std::size_t>(key)];
}

std::optional<Axis> AxisFromName(std::string_view name) {
  if (name == "throttle") {
    return Axis::Throttle;
  }
  if (name == "brake") {
    return Axis::Brake;
  }
  if (name == "steer") {
    return Axis::Steer;
  }
  return std::nullopt;
}

void InputState::SetKey(Key key, bool down) {
  // Only the change from up to down sets pressed_, so repeated down events for a held key add no
  // press; a release before EndFrame leaves it standing.
  if (down && !down_[Index(key)]) {
    pressed_[Index(key)] = true;
  }
  down_[Index(key)] = down;
}

void InputState::SetAxis(Axis axis, float value) {
  const float low = axis == Axis::Brake ? 0.0f : -1.0f;
  axes_[static_cast<std::size_t>(axis)] = std::clamp(value, low, 1.0f);
}

}  // namespace engine
