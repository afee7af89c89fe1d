// The executable's command line:
//   missiondrive --headless --frames N   N frames without a window, then exit
//   missiondrive --script FILE           a headless run driven by a script
//   missiondrive --dump-scene NAME       print an authored scene's object tree
//   missiondrive                         reads script commands from standard input
#pragma once

#include <string>
#include <vector>

struct CommandLine {
  enum class Mode { Interactive, Frames, Script, DumpScene, Help };

  Mode mode = Mode::Interactive;
  int frames = 0;
  std::string argument;  // the script file or the scene name
  std::string error;     // set when the arguments cannot be understood

  static CommandLine Parse(const std::vector<std::string>& args);
  static const char* Usage();
};
