/*
 * Reads the argument list in one pass into a CommandLine, then checks the combination once every
 * argument has been seen, so "--frames 60 --headless" works in either order. Problems go into
 * error while the pass runs on; a later one replaces an earlier one, just as a later mode option
 * replaces an earlier mode.
 */
#include "app/CommandLine.h"

#include <charconv>

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine line;
  bool framesGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--frames" && hasValue) {
      const std::string& value = args[++i];
      const auto [end, ec] =
          std::from_chars(value.data(), value.data() + value.size(), line.frames);
      // from_chars stops at the first character that is no digit, so the end check is what refuses
      // "12x", which would otherwise count as 12.
      if (ec != std::errc() || end != value.data() + value.size() || line.frames < 0) {
        line.error = "--frames needs a whole number";
      }
      framesGiven = true;
    } else if (arg == "--script" && hasValue) {
      line.mode = Mode::Script;
      line.argument = args[++i];
    } else if (arg == "--dump-scene" && hasValue) {
      line.mode = Mode::DumpScene;
      line.argument = args[++i];
    } else if (arg == "--help" || arg == "-h") {
      line.mode = Mode::Help;
    } else {
      line.error = "unknown or incomplete argument '" + arg + "'";
    }
  }
  if (line.error.empty() && framesGiven) {
    if (!line.headless || line.mode != Mode::Play) {
      line.error = "--frames goes with --headless alone";
    } else {
      line.mode = Mode::Frames;
    }
  } else if (line.error.empty() && line.headless && line.mode == Mode::Play) {
    line.error = "--headless needs --frames N or --script FILE";
  }
  return line;
}

const char* CommandLine::Usage() {
  return "usage: missiondrive [--script FILE | --headless --script FILE | --headless --frames N |\n"
         "                    --dump-scene NAME]\n";
}
