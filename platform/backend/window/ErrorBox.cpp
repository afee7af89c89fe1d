/*
 * Hands both texts to SDL's blocking error box, with no parent window.
 */
#include "platform/backend/window/ErrorBox.h"

#include <SDL.h>

namespace backend {

void ShowErrorBox(const std::string& title, const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace backend
