// The line-based script of a headless run. One command per line; blank lines and lines
// starting with '#' are skipped:
//   frames N                    run N frames of 1/60 s
//   wait SECONDS                run as many frames as make up SECONDS
//   click OBJECT-PATH           press a button as the window would
//   key down|up NAME            press or release a key (Back, Handbrake)
//   dump                        print the object tree of the loaded scenes
//   expect-scene NAME           fail unless NAME is the active scene
//   expect-text PATH TEXT       fail unless the text at PATH reads TEXT (the rest of the line)
//   drive throttle|brake|steer V  the player's analogue input, V from -1 to 1
//   autopilot on|off            the AI driver drives the player's car through the level, or
//                               hands it back
//   ads interstitial ready|none whether an interstitial is available
//   ads rewarded ready|none     whether a rewarded video is available
//   ads rewarded complete|skip  the rewarded video on screen is watched to the end or closed
//   quit                        end the run
// A failed command prints an error line and ends the run with exit code 1; a command that
// cannot be understood ends it with exit code 2. The run also ends when the game quits.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

class HeadlessGame;

class ScriptRunner {
 public:
  ScriptRunner(HeadlessGame& game, std::ostream& out) : game_(game), out_(out) {}

  // Returns the process exit code.
  int Run(std::istream& script);

 private:
  enum class Outcome { Continue, Quit, Failed, BadCommand };

  Outcome Execute(std::string_view command, std::string_view argument);
  Outcome Ads(std::string_view argument);
  Outcome Key(std::string_view argument);
  Outcome ExpectText(std::string_view argument);
  Outcome Drive(std::string_view argument);
  Outcome Fail(std::string_view message);
  Outcome Bad(std::string_view message);

  HeadlessGame& game_;
  std::ostream& out_;
  int line_ = 0;
};
