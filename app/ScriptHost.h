// What a script runs on: the game, how its frames pass and what is on screen. A headless run
// advances the hand-driven clock without sleeping; a window run shows the frames at the
// display's pace.
#pragma once

#include <string>
#include <string_view>

class HeadlessGame;

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  virtual HeadlessGame& Game() = 0;
  // Runs count frames.
  virtual void Frames(int count) = 0;
  // Runs frames until the seconds have passed on the game's real-time clock.
  virtual void Wait(double seconds) = 0;
  // Saves the frame on screen as a PNG file. Empty on success, else the reason.
  virtual std::string Screenshot(const std::string& file) = 0;
  // Whether the host has an event queue for real key and mouse events (a window does).
  virtual bool SendsKeyEvents() const = 0;
  // Queues a key event by its SDL key name for the next frame. Empty on success, else the
  // reason (no key of that name).
  virtual std::string KeyEvent(std::string_view keyName, bool down) = 0;
  // Queues a real left-button press for the next frame where a player points to press the UI
  // object at the path as it lies on screen (an empty path: the close control of the full-screen
  // advertisement shown); MouseUp lets it go there. Empty on success, else the reason.
  virtual std::string MouseDown(std::string_view path) = 0;
  virtual std::string MouseUp() = 0;
};
