// A game window's session: the window, the 3D and UI renderers, the audio output, the player's
// devices and the desktop's browser. Pumps the events into the engine and presents frames.
// Main thread; lives within the engine's lifetime. Sound and gamepads start after the first
// frame is shown, and so does the 3D renderer (the first frame is the splash screen's UI), so
// nothing the first frame does not need delays it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/window/FrameSize.h"

namespace engine {
class Engine;
}

namespace backend {

class AudioOutput;
class DesktopBrowser;
class InputMapper;
class SceneRenderer;
class ScriptedKeyboard;
class ScriptedMouse;
class UiRenderer;
class Window;

class WindowSession {
 public:
  struct Options {
    bool vsync = true;
    // Losing the window's focus pauses a level, as a phone app sent to the background.
    bool followsFocus = true;
    // Draws every frame, also one that would look as the one on screen: for measuring what a
    // still screen's drawing costs.
    bool redrawsStill = false;
  };

  // Where the last presented frame's time went: CPU seconds of this thread for each part
  // drawn, and the wall-clock seconds the swap waited (the driver finishing the frame, vsync).
  struct FrameTimes {
    double sceneCpuSeconds = 0.0;
    double uiCpuSeconds = 0.0;
    double audioCpuSeconds = 0.0;
    double swapSeconds = 0.0;
    // False when the frame looked as the one on screen and was left there undrawn.
    bool drawn = false;
    // The desktop lost what the window showed (another window uncovered it, say), whatever
    // else the frame would have been drawn for.
    bool exposed = false;
  };

  // The UI finds its pictures and content in the engine's assets folder.
  explicit WindowSession(engine::Engine& engine);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // Opens the window and the renderers and takes over opening web addresses. False, with the
  // reason in error, when there is no display or the driver refuses OpenGL 3.3.
  bool Open(const Options& options, std::string& error);

  // Hands the pending events to the window and the engine's input and moves the driving axes
  // by realSeconds. False once the player has closed the window.
  bool PumpEvents(double realSeconds);

  // Draws the frame (the scene, then the UI), updates the audio and shows it. A frame that
  // would look as the one on screen (no 3D world in view, the same UI, the window neither
  // resized nor uncovered) is left undrawn, so a still menu costs almost nothing. Given a
  // file, the frame is always drawn and also saved there as PNG before it is shown: empty on
  // success, else the reason.
  std::string Present(double realSeconds, const std::filesystem::path& screenshot = {});
  // Waits up to seconds for the next event from the player or the desktop, and returns as soon
  // as one comes, so a frame that rests there answers input at once.
  void WaitForEvent(double seconds);

  // Queues a key event for the window as the desktop would send it (ScriptedKeyboard): the next
  // PumpEvents hands it to the window and the game. Empty on success, else the reason.
  std::string PushKey(std::string_view keyName, bool down);

  // Queues a real left-button press for the window (ScriptedMouse) where a player points to
  // press the UI object at the path on the screen last drawn, or, with an empty path, on the
  // close control of the full-screen advertisement shown; ReleaseMouse lets it go there. Empty
  // on success, else the reason (no such object, nothing of it on screen, no advertisement).
  std::string PressMouse(std::string_view path);
  std::string ReleaseMouse();

  const FrameTimes& LastFrameTimes() const { return times_; }
  // Keeps the window's size and fullscreen for the next launch, as closing it would.
  void RememberWindow();
  // The display's frame period.
  double RefreshSeconds() const;

 private:
  void StartAfterFirstFrame();
  void ReportGlErrors();

  engine::Engine& engine_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<InputMapper> input_;
  std::unique_ptr<DesktopBrowser> browser_;
  std::unique_ptr<ScriptedKeyboard> keyboard_;
  std::unique_ptr<ScriptedMouse> mouse_;
  // What the frame on screen showed: its size, whether the 3D renderer had started (the first
  // frame is black behind the UI, later ones the sky) and the UI's fingerprint.
  struct Look {
    int width = 0;
    int height = 0;
    bool sky = false;
    std::uint64_t ui = 0;
    bool operator==(const Look&) const = default;
  };

  // Clears the frame and draws the 3D world into it, and sends it to the rasteriser.
  void DrawScene(FrameSize size);
  // Draws the prepared frame (its scene first unless sceneDrawn) and shows it; empty, or why
  // the screenshot was not saved.
  std::string Draw(FrameSize size, const std::filesystem::path& screenshot, bool sceneDrawn);

  FrameTimes times_;
  bool redrawsStill_ = false;
  std::optional<Look> shown_;
  bool presented_ = false;
  bool started_ = false;  // what waits for the first frame has been started
  bool controllersStarted_ = false;
  bool glErrorReported_ = false;
};

}  // namespace backend
