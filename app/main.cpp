#include <malloc.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataDirectoryOwnership.h"
#include "app/HeadlessGame.h"
#include "app/HeadlessScriptHost.h"
#include "app/ObjectDump.h"
#include "app/Script.h"
#include "app/WindowRun.h"
#include "platform/engine/Log.h"

namespace {

// Assets sit next to the executable.
std::filesystem::path AssetsDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path() : exe.parent_path()) / "assets";
}

int DumpAuthoredScene(HeadlessGame& game, const std::string& name) {
  const auto scene = game.Engine().BuildScene(name);
  if (!scene) {
    return 1;
  }
  DumpScene(*scene, std::cout);
  return 0;
}

int RunScript(const CommandLine& line, HeadlessGame& game) {
  const std::optional<std::string> text = ReadScriptFile(line.argument);
  if (!text) {
    return 1;
  }
  std::istringstream script(*text);
  if (line.headless) {
    HeadlessScriptHost host(game);
    game.Start();
    return ScriptRunner(host, std::cout).Run(script);
  }
  WindowRun window(game);
  WindowRun::Options options;
  options.window.followsFocus = false;
  if (!window.Open(options)) {
    return 1;
  }
  game.Start();
  window.EndProcess(ScriptRunner(window, std::cout).Run(script));
}

int Play(HeadlessGame& game) {
  WindowRun window(game);
  if (!window.Open(WindowRun::Options{})) {
    return 1;
  }
  game.Start();
  window.EndProcess(window.Play());
}

}  // namespace

int main(int argc, char** argv) {
  // glibc gives each thread that allocates an arena of its own, whose freed pages stay with it:
  // the font bake's worker and the software renderer's threads would hold some 13 MB that the
  // main thread could have used again. The game's own work is on the main thread, so one
  // arena costs it nothing.
  mallopt(M_ARENA_MAX, 1);
  const CommandLine line = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    std::cerr << "missiondrive: " << line.error << "\n" << CommandLine::Usage();
    return 2;
  }
  if (line.mode == CommandLine::Mode::Help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  const std::filesystem::path assets = AssetsDir();
  if (!std::filesystem::is_directory(assets)) {
    engine::LogError("The game's assets are missing: " + assets.string());
    return 1;
  }
  DataDirectoryOwnership ownership;  // held to the end of the process
  if (line.PlaysTheGame() && !ownership.Claim(line.OpensWindow())) {
    return DataDirectoryOwnership::kInUseExitCode;
  }
  HeadlessGame game(assets);
  switch (line.mode) {
    case CommandLine::Mode::Frames:
      game.Start();
      for (int i = 0; i < line.frames && !game.Engine().App().QuitRequested(); ++i) {
        game.Frame();
      }
      return 0;
    case CommandLine::Mode::Script:
      return RunScript(line, game);
    case CommandLine::Mode::DumpScene:
      return DumpAuthoredScene(game, line.argument);
    case CommandLine::Mode::Play:
      return Play(game);
    case CommandLine::Mode::Help:
      break;
  }
  return 0;
}
