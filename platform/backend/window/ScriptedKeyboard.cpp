/*
 * Turns a key name into an SDL key event and queues it, while held_ carries the pressed modifiers
 * from one call to the next.
 */
#include "platform/backend/window/ScriptedKeyboard.h"

namespace backend {
namespace {

SDL_Keymod ModifierOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
      return KMOD_LSHIFT;
    case SDLK_RSHIFT:
      return KMOD_RSHIFT;
    case SDLK_LCTRL:
      return KMOD_LCTRL;
    case SDLK_RCTRL:
      return KMOD_RCTRL;
    case SDLK_LALT:
      return KMOD_LALT;
    case SDLK_RALT:
      return KMOD_RALT;
    case SDLK_LGUI:
      return KMOD_LGUI;
    case SDLK_RGUI:
      return KMOD_RGUI;
    default:
      return KMOD_NONE;
  }
}

}  // namespace

std::string ScriptedKeyboard::Push(std::uint32_t windowId, std::string_view keyName, bool down) {
  // SDL reads a null-terminated name, which a string_view does not promise, hence the copy.
  const std::string name(keyName);
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  if (key == SDLK_UNKNOWN) {
    return "no key is named '" + name + "'";
  }
  const int modifier = ModifierOf(key);
  // Updated before the event is filled, so a modifier's press carries its own bit and its release
  // does not. Left and right have separate bits: releasing Left Alt while Right Alt is down leaves
  // KMOD_RALT set. Other keys give KMOD_NONE and change nothing.
  held_ = static_cast<SDL_Keymod>(down ? (held_ | modifier) : (held_ & ~modifier));
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.timestamp = SDL_GetTicks();
  event.key.windowID = windowId;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  event.key.keysym.mod = static_cast<Uint16>(held_);
  if (SDL_PushEvent(&event) < 0) {
    return std::string("SDL refused the key event: ") + SDL_GetError();
  }
  return {};
}

}  // namespace backend
