#include "platform/engine/InputState.h"

namespace engine {

std::optional<Key> KeyFromName(std::string_view name) {
  if (name == "Back") {
    return Key::Back;
  }
  return std::nullopt;
}

void InputState::SetKey(Key key, bool down) {
  if (down && !down_[Index(key)]) {
    pressed_[Index(key)] = true;
  }
  down_[Index(key)] = down;
}

}  // namespace engine
