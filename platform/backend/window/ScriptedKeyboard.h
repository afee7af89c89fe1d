// Key events a script sends through SDL's event queue, as the desktop delivers them, so a
// scripted window run goes through the same event handling as a player's keys. Keys are named
// as SDL names them ("Escape", "Return", "Tab", "Up", "F11", "Left Alt"); the modifier keys the
// script holds down are carried on every event after them, so "Left Alt" then "Return" is
// Alt+Enter. Main thread, with SDL's video started.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace backend {

class ScriptedKeyboard {
 public:
  // Queues a key-down or key-up event for the window; the next PumpEvents hands it on. Empty on
  // success; else the reason (no key of that name, or SDL refused the event).
  std::string Push(std::uint32_t windowId, std::string_view keyName, bool down);

 private:
  SDL_Keymod held_ = KMOD_NONE;
};

}  // namespace backend
