// The bare window's SDL2 window with the OpenGL 3.3 core context the game asks for, at
// 1280x720, and its cleared frame: md_bare_window opens it once, the window benchmark draws its
// frames, so both hold the game against the same least window. SDL's video must be started.
#pragma once

#include <SDL.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

struct BareGlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

// Both null when there is no OpenGL 3.3 core context; flags beside SDL_WINDOW_OPENGL.
inline BareGlWindow OpenBareGlWindow(Uint32 flags) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  BareGlWindow bare;
  bare.window = SDL_CreateWindow("Bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 1280, 720, SDL_WINDOW_OPENGL | flags);
  bare.context = bare.window != nullptr ? SDL_GL_CreateContext(bare.window) : nullptr;
  if (bare.context == nullptr && bare.window != nullptr) {
    SDL_DestroyWindow(bare.window);
    bare.window = nullptr;
  }
  return bare;
}

inline void ClearAndPresent(const BareGlWindow& bare) {
  glViewport(0, 0, 1280, 720);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SDL_GL_SwapWindow(bare.window);
}

inline void CloseBareGlWindow(BareGlWindow& bare) {
  SDL_GL_DeleteContext(bare.context);
  SDL_DestroyWindow(bare.window);
  bare = {};
}
