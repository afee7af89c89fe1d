#include "app/WindowRun.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/HeadlessGame.h"
#include "platform/engine/Log.h"

namespace {

// Without vsync a frame ends a little before the display's period, so a driver that does
// wait is never slowed to every other refresh.
constexpr double kPacedShare = 0.97;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

WindowRun::WindowRun(HeadlessGame& game) : game_(game), session_(game.Engine()) {
  game_.UseMachineWallClock();
}

bool WindowRun::Open(const Options& options) {
  options_ = options;
  std::string error;
  if (!session_.Open(options.window, error)) {
    engine::LogError("The game window cannot open: " + error);
    return false;
  }
  refreshSeconds_ = session_.RefreshSeconds();
  return true;
}

int WindowRun::Play() {
  while (Frame()) {
  }
  return 0;
}

void WindowRun::EndProcess(int exitCode) {
  session_.RememberWindow();
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(exitCode);
}

bool WindowRun::Frame() {
  std::string unused;
  return RunFrame({}, unused) && !game_.Engine().App().QuitRequested();
}

void WindowRun::Frames(int count) {
  for (int i = 0; i < count && Frame(); ++i) {
  }
}

void WindowRun::Wait(double seconds) {
  const double end = game_.Clock().Now().value + seconds;
  // Within half a refresh of the end is closest: one more frame would overshoot it further.
  while (game_.Clock().Now().value + 0.5 * refreshSeconds_ < end && Frame()) {
  }
}

std::string WindowRun::Screenshot(const std::string& file) {
  std::string error;
  if (!RunFrame(file, error)) {
    return "no frame is shown: the window is closed";
  }
  return error;
}

std::string WindowRun::KeyEvent(std::string_view keyName, bool down) {
  return session_.PushKey(keyName, down);
}

std::string WindowRun::MouseDown(std::string_view path) {
  return session_.PressMouse(path);
}

std::string WindowRun::MouseUp() {
  return session_.ReleaseMouse();
}

bool WindowRun::RunFrame(const std::filesystem::path& screenshot, std::string& screenshotError) {
  engine::Engine& engine = game_.Engine();
  if (closed_ || engine.App().QuitRequested()) {
    return false;
  }
  const Clock::time_point start = Clock::now();
  const double seconds = TakeFrameSeconds(start);
  if (!session_.PumpEvents(seconds)) {
    // Closing the window quits the game, so a script stops with it.
    closed_ = true;
    engine.App().Quit();
    return false;
  }
  const double cpu = ThreadCpuSeconds();
  game_.RunFrame(engine::RealSeconds{seconds});
  report_.gameCpuSeconds = ThreadCpuSeconds() - cpu;
  screenshotError = session_.Present(seconds, screenshot);
  report_.present = session_.LastFrameTimes();
  report_.frameSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (options_.paced) {
    Pace(start);
  }
  return true;
}

double WindowRun::TakeFrameSeconds(Clock::time_point start) {
  const double seconds = lastStart_ ? std::chrono::duration<double>(start - *lastStart_).count()
                                    : HeadlessGame::kFrameSeconds;
  lastStart_ = start;
  return seconds;
}

void WindowRun::Pace(Clock::time_point start) {
  const Clock::time_point end =
      start + std::chrono::duration_cast<Clock::duration>(
                  std::chrono::duration<double>(kPacedShare * refreshSeconds_));
  if (report_.present.drawn) {
    std::this_thread::sleep_until(end);
    return;
  }
  // A still screen's frame drew nothing: the player's next key or click starts the next
  // frame at once.
  session_.WaitForEvent(std::chrono::duration<double>(end - Clock::now()).count());
}
