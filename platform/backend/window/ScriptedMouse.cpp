/*
 * Builds a left click from SDL events in two calls: Press queues a motion and then the button
 * going down, and Release queues the button coming up at the point Press stored in down_.
 */
#include "platform/backend/window/ScriptedMouse.h"

#include <SDL.h>

#include <cmath>

namespace backend {
namespace {

std::string Push(SDL_Event& event) {
  if (SDL_PushEvent(&event) < 0) {
    return std::string("SDL refused the mouse event: ") + SDL_GetError();
  }
  return {};
}

std::string PushButton(std::uint32_t windowId, glm::vec2 point, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.timestamp = SDL_GetTicks();
  event.button.windowID = windowId;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  // Rounded to the nearest whole coordinate exactly as the motion in Press is, so both name the
  // same spot: 10.6 gives 11.
  event.button.x = static_cast<Sint32>(std::lround(point.x));
  event.button.y = static_cast<Sint32>(std::lround(point.y));
  return Push(event);
}

}  // namespace

std::string ScriptedMouse::Press(std::uint32_t windowId, glm::vec2 point) {
  down_ = point;
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.timestamp = SDL_GetTicks();
  motion.motion.windowID = windowId;
  motion.motion.x = static_cast<Sint32>(std::lround(point.x));
  motion.motion.y = static_cast<Sint32>(std::lround(point.y));
  const std::string error = Push(motion);
  // The press follows only a queued motion; if SDL refuses the motion, its reason is returned and
  // no button goes down.
  return error.empty() ? PushButton(windowId, point, true) : error;
}

std::string ScriptedMouse::Release(std::uint32_t windowId) {
  return PushButton(windowId, down_, false);
}

}  // namespace backend
