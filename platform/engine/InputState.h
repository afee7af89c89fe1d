// Keys and buttons the game reads. The host (window or script) sets them between frames;
// "pressed" holds for the one frame in which a key went down.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

enum class Key { Back };

std::optional<Key> KeyFromName(std::string_view name);

class InputState {
 public:
  void SetKey(Key key, bool down);
  bool IsDown(Key key) const { return down_[Index(key)]; }
  bool WasPressed(Key key) const { return pressed_[Index(key)]; }
  // Called by the engine at the end of every frame.
  void EndFrame() { pressed_.fill(false); }

 private:
  static constexpr std::size_t kKeyCount = 1;
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

  std::array<bool, kKeyCount> down_{};
  std::array<bool, kKeyCount> pressed_{};
};

}  // namespace engine
