// The executable's command line:
//   missiondrive                              play in a window
//   missiondrive --script FILE                a window run driven by a script, at the display's
//   pace missiondrive --headless --script FILE     a run without a window driven by a script
//   missiondrive --headless --frames N        N frames without a window, then exit
//   missiondrive --dump-scene NAME            print an authored scene's object tree
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  enum class Mode { Play, Frames, Script, DumpScene, Help };

  Mode mode = Mode::Play;
  bool headless = false;
  int frames = 0;
  std::string argument;  // the script file or the scene name
  std::string error;     // set when the arguments cannot be understood

  // The run plays the game, and so reads and writes the data directory (--dump-scene and
  // --help do not).
  bool PlaysTheGame() const {
    return mode == Mode::Play || mode == Mode::Frames || mode == Mode::Script;
  }
  bool OpensWindow() const { return mode == Mode::Play || (mode == Mode::Script && !headless); }

  static CommandLine Parse(const std::vector<std::string>& args);
  static const char* Usage();
};
