// What the tools that draw the game off screen into PNGs share: the output folder named on the
// command line, a throwaway data folder for the game (so a player's save is never touched), the
// surface they draw on and the game, as a player's who has been through every tutorial (a
// tutorial's step would hold the tools' presses). Needs a display (Xvfb will do).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "platform/backend/window/FrameSize.h"
#include "platform/backend/window/OffscreenSurface.h"

// The size of every shot: the window's first size.
constexpr backend::FrameSize kShotSize{1280, 720};

class OffscreenShots {
 public:
  // Reads `tool OUTPUT_FOLDER` from the command line, makes the folder, points the game's data
  // at a new folder of its own, opens the surface at kShotSize and starts the game on the
  // shipped assets.
  OffscreenShots(const std::string& tool, int argc, char** argv);
  // Ends the game and removes the data folder.
  ~OffscreenShots();
  OffscreenShots(const OffscreenShots&) = delete;
  OffscreenShots& operator=(const OffscreenShots&) = delete;

  // 0 once all is set up; else what the tool exits with, the reason printed (2 for a wrong
  // command line).
  int ExitCode() const { return exitCode_; }
  backend::OffscreenSurface& Surface() { return surface_; }
  // Only once set up.
  HeadlessGame& Game() { return *game_; }
  // Writes RGBA rows from the top as NAME.png in the output folder and prints its path; false,
  // the reason printed, when it cannot.
  bool Write(const std::string& name, int width, int height,
             const std::vector<std::uint8_t>& pixels) const;

 private:
  int Open(const std::string& tool, int argc, char** argv);

  std::filesystem::path out_;
  std::filesystem::path dataHome_;
  backend::OffscreenSurface surface_;
  std::unique_ptr<HeadlessGame> game_;
  int exitCode_ = 0;
};
