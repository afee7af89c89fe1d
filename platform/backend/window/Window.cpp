#include "platform/backend/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "platform/engine/DisplayPreferences.h"
#include "platform/engine/SettingsStore.h"

namespace backend {

namespace {

constexpr const char* kWidthKey = "WindowWidth";
constexpr const char* kHeightKey = "WindowHeight";
constexpr double kFallbackRefreshSeconds = 1.0 / 60.0;

void RequestCoreContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// Without a display SDL falls back to drawing off screen, where a player would see nothing;
// that happens only when asked for by name.
bool HasScreen() {
  const std::string driver = SDL_GetCurrentVideoDriver();
  return (driver != "offscreen" && driver != "dummy") || SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
  if (key.repeat != 0) {
    return false;
  }
  const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
  return key.keysym.sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

}  // namespace

Window::~Window() {
  if (window_ != nullptr) {
    Remember();
  }
  if (context_ != nullptr) {
    SDL_GL_DeleteContext(context_);
  }
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
  }
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool Window::StartVideo(std::string& error) {
  // The first click on a window that is not focused also presses what it lands on.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  if (!HasScreen()) {
    error = "no display: set DISPLAY (or SDL_VIDEODRIVER=offscreen to draw unseen)";
    return false;
  }
  return true;
}

bool Window::Open(bool vsync, std::string& error) {
  if (!videoStarted_ && !StartVideo(error)) {
    return false;
  }
  RequestCoreContext();
  RestoreRememberedSize(windowedWidth_, windowedHeight_);
  fullscreen_ = engine::DisplayPreferences(settings_).Fullscreen();
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN |
                       SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow("Mission Drive", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             windowedWidth_, windowedHeight_, flags);
  if (window_ == nullptr) {
    error = std::string("no window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  // A driver that cannot wait for the display simply does not; the run loop paces itself.
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  return true;
}

FrameSize Window::ExpectedSize() const {
  FrameSize size;
  RestoreRememberedSize(size.width, size.height);
  return size;
}

void Window::RestoreRememberedSize(int& width, int& height) const {
  width = std::max(settings_.GetInt(kWidthKey, kDefaultWidth), kMinWidth);
  height = std::max(settings_.GetInt(kHeightKey, kDefaultHeight), kMinHeight);
  // A size remembered on a larger display still fits on this one.
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= kMinWidth &&
      usable.h >= kMinHeight) {
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
  }
}

void Window::Remember() {
  // Write-through store: only what changed goes to disk.
  if (settings_.GetInt(kWidthKey, 0) != windowedWidth_) {
    settings_.SetInt(kWidthKey, windowedWidth_);
  }
  if (settings_.GetInt(kHeightKey, 0) != windowedHeight_) {
    settings_.SetInt(kHeightKey, windowedHeight_);
  }
  engine::DisplayPreferences(settings_).SetFullscreen(fullscreen_);
}

bool Window::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && IsFullscreenKey(event.key)) {
    ToggleFullscreen();
    return true;
  }
  if (event.type != SDL_WINDOWEVENT || event.window.windowID != Id()) {
    return false;
  }
  if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
      event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    exposed_ = true;
  }
  if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !fullscreen_) {
    windowedWidth_ = event.window.data1;
    windowedHeight_ = event.window.data2;
  }
  return false;
}

void Window::ToggleFullscreen() {
  if (fullscreen_) {
    SDL_SetWindowFullscreen(window_, 0);
    // Not every desktop gives the window its size back; SDL then keeps the display's size as
    // the window's and the frame would be drawn for a window that is not there.
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    const auto [x, y] = windowedPlace_.value_or(
        std::pair<int, int>(SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED));
    SDL_SetWindowPosition(window_, x, y);
  } else {
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    std::pair<int, int> place;
    SDL_GetWindowPosition(window_, &place.first, &place.second);
    windowedPlace_ = place;
    CoverDisplay();
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  fullscreen_ = !fullscreen_;
  Remember();
}

void Window::FollowFullscreenSetting() {
  if (engine::DisplayPreferences(settings_).Fullscreen() != fullscreen_) {
    ToggleFullscreen();
  }
}

void Window::CoverDisplay() {
  // Without a window manager nobody answers SDL's fullscreen request, yet SDL takes the
  // display's size as the window's: made that size first, the window is what SDL says it is.
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) == 0) {
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
  }
}

FrameSize Window::DrawableSize() const {
  FrameSize size;
  SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

float Window::PointerScale() const {
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  const FrameSize drawable = DrawableSize();
  return windowWidth > 0 ? static_cast<float>(drawable.width) / static_cast<float>(windowWidth)
                         : 1.0f;
}

std::uint32_t Window::Id() const {
  return SDL_GetWindowID(window_);
}

double Window::RefreshSeconds() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
    return 1.0 / mode.refresh_rate;
  }
  return kFallbackRefreshSeconds;
}

void Window::Swap() {
  if (!shown_) {
    SDL_ShowWindow(window_);
    shown_ = true;
  }
  SDL_GL_SwapWindow(window_);
}

bool Window::TakeExposed() {
  return std::exchange(exposed_, false);
}

}  // namespace backend
