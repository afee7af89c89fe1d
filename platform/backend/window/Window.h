// The game's SDL2 window with its OpenGL 3.3 core context: resizable, vsync unless turned off,
// fullscreen toggled on F11 and Alt+Enter (leaving it gives the window its windowed size and
// place back), its size and fullscreen kept in the settings store between runs (fullscreen as
// the display settings' own, which a settings panel may change while the window is open). Main
// thread only; the window starts hidden and shows with its first frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/backend/window/FrameSize.h"

union SDL_Event;
struct SDL_Window;

namespace engine {
class SettingsStore;
}

namespace backend {

class Window {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;
  static constexpr int kMinWidth = 640;
  static constexpr int kMinHeight = 360;

  // The settings store keeps the size; it must outlive the window.
  explicit Window(engine::SettingsStore& settings) : settings_(settings) {}
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Starts SDL's video: false, with the reason in error, when there is no display.
  bool StartVideo(std::string& error);
  // Starts SDL's video unless started, creates the window at the remembered size and makes its
  // context current. False, with the reason in error, when there is no display or no OpenGL 3.3.
  bool Open(bool vsync, std::string& error);

  // The window's own keys and size changes; true when the event was consumed.
  bool HandleEvent(const SDL_Event& event);
  void ToggleFullscreen();
  bool IsFullscreen() const { return fullscreen_; }
  // Switches fullscreen when the display settings ask for the other state (a settings panel
  // changed it); called once a frame.
  void FollowFullscreenSetting();

  FrameSize DrawableSize() const;
  // Window coordinates, in which SDL reports the pointer, per drawable pixel.
  float PointerScale() const;
  std::uint32_t Id() const;
  // The drawable size the window most likely opens at, known before it opens: the remembered
  // size (a fullscreen or high-density display may give another).
  FrameSize ExpectedSize() const;
  // The display's frame period, 1/60 s when the display does not say.
  double RefreshSeconds() const;

  // Shows what was drawn; the first call also shows the window.
  void Swap();
  // Whether the desktop has lost what the window showed (uncovered it, resized it) since the
  // last call, so the frame must be drawn again even if nothing in it changed.
  bool TakeExposed();
  // Keeps the windowed size and fullscreen in the settings for the next launch; closing the
  // window does it too.
  void Remember();

 private:
  void RestoreRememberedSize(int& width, int& height) const;
  void CoverDisplay();

  engine::SettingsStore& settings_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoStarted_ = false;
  bool shown_ = false;
  bool exposed_ = false;
  bool fullscreen_ = false;
  // The last size the window had while not fullscreen: the size to remember, and with its
  // place the one leaving fullscreen restores.
  int windowedWidth_ = kDefaultWidth;
  int windowedHeight_ = kDefaultHeight;
  // Unknown while the window has not been windowed in this run: centred.
  std::optional<std::pair<int, int>> windowedPlace_;
};

}  // namespace backend
