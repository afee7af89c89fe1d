/*
 * Draws into renderbuffers of its own, using a small hidden window only to get an OpenGL context.
 * Open builds up the state step by step, and State's destructor takes down whatever was reached,
 * so a failed Open needs no cleanup of its own. Clear and ReadPixels work on the framebuffer Open
 * leaves bound, so they need a successful Open first.
 */
#include "platform/backend/window/OffscreenSurface.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "platform/backend/render/GlApi.h"

namespace backend {

struct OffscreenSurface::State {
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint framebuffer = 0;
  GLuint colour = 0;
  GLuint depth = 0;

  // Undoes Open in reverse: the OpenGL objects need the context, the context its window, and the
  // window the video system. Names still 0 are ignored by the delete calls.
  ~State() {
    if (context != nullptr) {
      glDeleteRenderbuffers(1, &depth);
      glDeleteRenderbuffers(1, &colour);
      glDeleteFramebuffers(1, &framebuffer);
      SDL_GL_DeleteContext(context);
    }
    if (window != nullptr) {
      SDL_DestroyWindow(window);
    }
    if (videoStarted) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }
};

OffscreenSurface::OffscreenSurface() : state_(std::make_unique<State>()) {}

OffscreenSurface::~OffscreenSurface() = default;

bool OffscreenSurface::Open(FrameSize size, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  // Set only after a successful start, so the destructor never quits a video system this surface
  // didn't start.
  state_->videoStarted = true;
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  // The 64 by 64 size doesn't limit the picture; the renderbuffers take theirs from size.
  state_->window = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (state_->window == nullptr) {
    error = std::string("no hidden window: ") + SDL_GetError();
    return false;
  }
  state_->context = SDL_GL_CreateContext(state_->window);
  if (state_->context == nullptr) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  // A window's own framebuffer may not keep pixels while hidden; a renderbuffer does. The depth
  // buffer is the 3D world's, as a window's is.
  glGenFramebuffers(1, &state_->framebuffer);
  glGenRenderbuffers(1, &state_->colour);
  glBindRenderbuffer(GL_RENDERBUFFER, state_->colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
  glGenRenderbuffers(1, &state_->depth);
  glBindRenderbuffer(GL_RENDERBUFFER, state_->depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
  glBindFramebuffer(GL_FRAMEBUFFER, state_->framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, state_->colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, state_->depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the offscreen framebuffer is incomplete";
    return false;
  }
  glViewport(0, 0, size.width, size.height);
  // Kept only on success; ReadPixels sizes its buffers by it.
  size_ = size;
  return true;
}

void OffscreenSurface::Clear(float r, float g, float b) {
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<std::uint8_t> OffscreenSurface::ReadPixels() const {
  const std::size_t row = static_cast<std::size_t>(size_.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(size_.height));
  // Rows are packed without padding, as the buffer's size assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.width, size_.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<std::uint8_t> topDown(bottomUp.size());
  for (int y = 0; y < size_.height; ++y) {
    // OpenGL's first row is the bottom one: at a height of 3, output row 0 comes from row 2 and
    // row 2 from row 0.
    const std::size_t from = static_cast<std::size_t>(size_.height - 1 - y) * row;
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(from), row,
                topDown.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
  }
  return topDown;
}

}  // namespace backend
