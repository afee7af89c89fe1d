// The game in a window: every frame feeds the measured real frame time to the game's clock,
// runs the game's frame and presents it, at the display's pace (vsync, or a sleep when the
// driver does not wait; on a still screen, which is not drawn again, a wait that the next
// event ends); the wall clock reads the machine's. Plays until the window is closed
// or the game quits, or hosts a script.
// Main thread; open it after the game exists, and let it go before the game does.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "app/ScriptHost.h"
#include "platform/backend/window/WindowSession.h"

class WindowRun final : public ScriptHost {
 public:
  struct Options {
    backend::WindowSession::Options window;
    // Frames wait for the display's next refresh when the driver does not.
    bool paced = true;
  };

  // What the last frame cost: wall-clock seconds of the whole frame (pacing excluded), CPU
  // seconds of the game's frame, and the presenting session's own times.
  struct FrameReport {
    double frameSeconds = 0.0;
    double gameCpuSeconds = 0.0;
    backend::WindowSession::FrameTimes present;
  };

  explicit WindowRun(HeadlessGame& game);

  // Opens the window; false, with an error line, when none can be had.
  bool Open(const Options& options);
  // Plays until the window is closed or the game quits; returns the exit code.
  int Play();
  // Ends the process with the exit code once the window's size is kept and the output flushed.
  // Everything the game keeps is on disk by then (each change is written as it happens); the
  // OpenGL context, the software renderer's compiled shaders and SDL are left to the system,
  // which lets them go faster than tearing them down one by one.
  [[noreturn]] void EndProcess(int exitCode);
  // One presented frame; false once the window is closed or the game has quit.
  bool Frame();
  const FrameReport& LastFrame() const { return report_; }

  HeadlessGame& Game() override { return game_; }
  void Frames(int count) override;
  void Wait(double seconds) override;
  std::string Screenshot(const std::string& file) override;
  bool SendsKeyEvents() const override { return true; }
  std::string KeyEvent(std::string_view keyName, bool down) override;
  std::string MouseDown(std::string_view path) override;
  std::string MouseUp() override;

 private:
  using Clock = std::chrono::steady_clock;

  // One frame, saved to the file when one is given; false when none could be shown (the window
  // is closed or the game has quit).
  bool RunFrame(const std::filesystem::path& screenshot, std::string& screenshotError);
  double TakeFrameSeconds(Clock::time_point start);
  void Pace(Clock::time_point start);

  HeadlessGame& game_;
  backend::WindowSession session_;
  Options options_;
  double refreshSeconds_ = 1.0 / 60.0;
  std::optional<Clock::time_point> lastStart_;
  bool closed_ = false;
  FrameReport report_;
};
