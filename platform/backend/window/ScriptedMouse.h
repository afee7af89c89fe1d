// Mouse events a script sends through SDL's event queue, as the desktop delivers a player's
// click: the pointer moves to the point and the left button goes down there, then comes up where
// it went down. A scripted window run presses the UI through the same hit test as a player's
// mouse, so a click lands on whatever is drawn on top. Main thread, with SDL's video started.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace backend {

class ScriptedMouse {
 public:
  // Queues the move and the press at the point (window coordinates) for the window; the next
  // PumpEvents hands them on. Empty on success; else the reason (SDL refused an event).
  std::string Press(std::uint32_t windowId, glm::vec2 point);
  // Queues the release where the last press went down.
  std::string Release(std::uint32_t windowId);

 private:
  glm::vec2 down_{0.0f};
};

}  // namespace backend
