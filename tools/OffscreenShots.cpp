/*
 * Sets up and tears down what an off-screen drawing tool needs, stopping at the first step that
 * fails with a non-zero code and no game, so a tool must check that code before it asks for the
 * game.
 */
#include "tools/OffscreenShots.h"

#include <stdlib.h>

#include <iostream>

#include <stb_image_write.h>

#include "tests/fixtures/ShippedTutorials.h"

// exitCode_ is declared last, so the members that Open fills are already constructed when it runs.
OffscreenShots::OffscreenShots(const std::string& tool, int argc, char** argv)
    : exitCode_(Open(tool, argc, argv)) {}

OffscreenShots::~OffscreenShots() {
  // The game goes first, so it is no longer running when its data folder is deleted.
  game_.reset();
  if (!dataHome_.empty()) {
    std::filesystem::remove_all(dataHome_);
  }
}

int OffscreenShots::Open(const std::string& tool, int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << tool << " OUTPUT_FOLDER\n";
    return 2;
  }
  out_ = argv[1];
  std::filesystem::create_directories(out_);
  std::string dataHome = "/tmp/" + tool + "-XXXXXX";
  if (mkdtemp(dataHome.data()) == nullptr) {
    return 1;
  }
  dataHome_ = dataHome;
  setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  std::string error;
  if (!surface_.Open(kShotSize, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  game_ = std::make_unique<HeadlessGame>(std::filesystem::path(MD_ASSETS_DIR));
  MarkTutorialsSeen(game_->Engine().Settings());
  return 0;
}

bool OffscreenShots::Write(const std::string& name, int width, int height,
                           const std::vector<std::uint8_t>& pixels) const {
  const std::string path = (out_ / (name + ".png")).string();
  if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
    std::cerr << "cannot write " << path << "\n";
    return false;
  }
  std::cout << path << "\n";
  return true;
}
