// The line-based script of a run, headless or in a window (see ScriptHost). One command per
// line; blank lines and lines starting with '#' are skipped:
//   frames N                    run N frames (headless: of 1/60 s each)
//   wait SECONDS                run frames for SECONDS of real time (headless: 60 a second)
//   click OBJECT-PATH           press a button as the window would
//   key down|up NAME            press or release a key (Back, Handbrake)
//   press KEY                   a real key, by its SDL name ("Escape", "Return", "F11"), pressed
//                               and released through the window's event queue; one frame runs
//   key-event down|up KEY       one real key event, then one frame (holds modifiers: "Left Alt")
//   mouse OBJECT-PATH           a real left click through the window's event queue where a
//                               player points to press the object as it lies on screen: the
//                               button goes down in one frame and up in the next, and lands on
//                               whatever is drawn on top there
//   mouse-close-ad              the same click on the full-screen advertisement's close control
//   dump                        print the object tree of the loaded scenes
//   expect-scene NAME           fail unless NAME is the active scene
//   expect-text PATH TEXT       fail unless the text at PATH reads TEXT (the rest of the line)
//   drive throttle|brake|steer V  the player's analogue input, V from -1 to 1
//   autopilot on|off            the AI driver drives the player's car through the level, or
//                               hands it back
//   ads interstitial ready|none whether an interstitial is available
//   ads rewarded ready|none     whether a rewarded video is available
//   ads rewarded complete|skip  the rewarded video on screen is watched to the end or closed
//   clock advance HOURS         move the wall clock on by the hours (negative: back)
//   clock set DATE-TIME         set the wall clock: ISO 8601 with its UTC offset
//                               (2026-03-01T09:30:00+01:00); the clock runs on from there
//   scroll PATH N               move a scroll-snap list to panel N (from 0) and run frames
//                               until it settles, which it reports as after a drag
//   pick PATH R G B [A]         a colour picker's colour, components 0 to 1 (alpha kept when
//                               left out), reported as a drag reports it
//   slide PATH V                a slider's value, within its range, reported as a drag does
//                               (the last three need the control shown and interactable)
//   screenshot FILE.png         save the frame on screen (skipped with a warning headless)
//   quit                        end the run
// A failed command prints an error line and ends the run with exit code 1 (so does a clock
// command given hours or a date it cannot take); a command that cannot be understood ends it
// with exit code 2, and so do press, key-event, mouse and mouse-close-ad in a run without a
// window, which has no key or mouse events. The run also ends when the game quits.
// A script file is read whole before anything runs (ReadScriptFile).
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/engine/InputState.h"

// Far beyond any real script; they keep a mistaken path (a device, a log file) from being run.
constexpr std::size_t kMaxScriptBytes = 1u << 20;
constexpr std::size_t kMaxScriptLineBytes = 4096;

// The text of a script file: a regular file of at most kMaxScriptBytes whose lines are at most
// kMaxScriptLineBytes long. Anything else (missing, a directory, a device, a FIFO, which is
// never waited on, too large, a line too long) gives nullopt after an error line naming the
// file and the cause.
std::optional<std::string> ReadScriptFile(const std::filesystem::path& path);

class HeadlessGame;
class ScriptHost;

class ScriptRunner {
 public:
  ScriptRunner(ScriptHost& host, std::ostream& out);

  // Returns the process exit code.
  int Run(std::istream& script);

 private:
  enum class Outcome { Continue, Quit, Failed, BadCommand };

  Outcome Execute(std::string_view command, std::string_view argument);
  Outcome Ads(std::string_view argument);
  Outcome MoveClock(std::string_view argument);
  Outcome Key(std::string_view argument);
  static void DriveByKeys(engine::InputState& input, engine::Key key);
  Outcome KeyEvent(std::string_view command, std::string_view argument);
  Outcome MouseClick(std::string_view command, std::string_view argument);
  Outcome WaitFor(std::string_view argument);
  bool Pressable(std::string_view path);
  Outcome ExpectText(std::string_view argument);
  Outcome Drive(std::string_view argument);
  Outcome Scroll(std::string_view argument);
  Outcome Pick(std::string_view argument);
  Outcome Slide(std::string_view argument);
  Outcome Screenshot(std::string_view argument);
  Outcome Fail(std::string_view message);
  Outcome Bad(std::string_view message);

  ScriptHost& host_;
  HeadlessGame& game_;
  std::ostream& out_;
  int line_ = 0;
};
