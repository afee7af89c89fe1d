// A game window's session: the window, the 3D and UI renderers, the audio output, the player's
// devices and the desktop's browser. Pumps the events into the engine and presents frames.
// Main thread; lives within the engine's lifetime. Sound and gamepads start after the first
// frame is shown, and so does the 3D renderer (the first frame is the splash screen's UI), so
// nothing the first frame does not need delays it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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
  };

  // Where the last presented frame's time went: CPU seconds of this thread for each part
  // drawn, and the wall-clock seconds the swap waited (the driver finishing the frame, vsync).
  struct FrameTimes {
    double sceneCpuSeconds = 0.0;
    double uiCpuSeconds = 0.0;
    double audioCpuSeconds = 0.0;
    double swapSeconds = 0.0;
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

  // Draws the frame (the scene, then the UI), updates the audio and shows it. Given a file, the
  // frame is also saved there as PNG before it is shown: empty on success, else the reason.
  std::string Present(double realSeconds, const std::filesystem::path& screenshot = {});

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
  FrameTimes times_;
  bool presented_ = false;
  bool started_ = false;  // what waits for the first frame has been started
  bool controllersStarted_ = false;
  bool glErrorReported_ = false;
};

}  // namespace backend
