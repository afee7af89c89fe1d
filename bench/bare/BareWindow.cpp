// The least a game window does: SDL2's video, a window with the OpenGL 3.3 core context the game
// asks for, one frame cleared and presented, a line on standard output once it is, and exit.
// The window benchmarks hold the game's start-up and memory against it, on the same display.
#include <SDL.h>

#include <cstdio>

#include "bench/bare/BareGlWindow.h"

int main(int, char**) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "no display: %s\n", SDL_GetError());
    return 1;
  }
  BareGlWindow bare = OpenBareGlWindow(SDL_WINDOW_HIDDEN);
  if (bare.context == nullptr) {
    std::fprintf(stderr, "no OpenGL 3.3 core context: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_ShowWindow(bare.window);
  ClearAndPresent(bare);
  std::puts("presented");
  std::fflush(stdout);
  CloseBareGlWindow(bare);
  SDL_Quit();
  return 0;
}
