// Paints every picture the game uses into the assets folder as small PNGs: the level pictures
// (and their locked variants), the UI icons, the loss icons and the cars' logo decals.
// Usage: md_texture_baker ASSETS_FOLDER. Run by hand when a picture changes; the PNGs are
// kept in the repository, so builds and runs never paint them.
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "tools/BakerPictures.h"

namespace {

// Paints one picture on a fresh canvas of the given size and saves it under the assets folder,
// making the folders on the way. The path is relative to that folder and is also what gets
// printed. A failed save is reported and returned as false, leaving it to the caller to go on or
// stop.
bool Write(const std::filesystem::path& assets, const std::string& path, int width, int height,
           const std::function<void(baker::Canvas&)>& paint) {
  baker::Canvas canvas(width, height);
  paint(canvas);
  const std::filesystem::path file = assets / path;
  std::filesystem::create_directories(file.parent_path());
  if (!canvas.SavePng(file.string())) {
    std::cerr << "cannot write " << file << "\n";
    return false;
  }
  std::cout << path << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: md_texture_baker ASSETS_FOLDER\n";
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  using Paint = void (*)(baker::Canvas&);
  // Each name becomes the file's name, so "coin" is written to textures/ui/coin.png. A new icon
  // needs only a row here and its painting function.
  const std::pair<const char*, Paint> icons[] = {
      {"coin", baker::PaintCoin},        {"gem", baker::PaintGem},
      {"lock", baker::PaintLock},        {"tick", baker::PaintTick},
      {"watch_ad", baker::PaintWatchAd}, {"time_up", baker::PaintTimeUp},
      {"water", baker::PaintWater},      {"police", baker::PaintPolice},
      {"crash", baker::PaintCrash},      {"nitro", baker::PaintNitro},
      {"armor", baker::PaintArmor},      {"bullet", baker::PaintBullet},
      {"rifle", baker::PaintRifle},      {"gift", baker::PaintGift}};
  bool ok = true;
  for (const auto& [name, paint] : icons) {
    // The &= evaluates its right side even when ok is already false, so one failed picture does
    // not keep the later ones from being painted.
    ok &= Write(assets, std::string("textures/ui/") + name + ".png", baker::kIconSize,
                baker::kIconSize, paint);
  }
  const std::pair<const char*, Paint> logos[] = {{"badge_zippy", baker::PaintBadgeZippy},
                                                 {"badge_arrow", baker::PaintBadgeArrow},
                                                 {"badge_mule", baker::PaintBadgeMule},
                                                 {"badge_ridge", baker::PaintBadgeRidge},
                                                 {"badge_blaze", baker::PaintBadgeBlaze},
                                                 {"flames", baker::PaintFlames},
                                                 {"bolt", baker::PaintBolt},
                                                 {"star", baker::PaintStar},
                                                 {"checker", baker::PaintChecker},
                                                 {"number", baker::PaintNumber}};
  for (const auto& [name, paint] : logos) {
    ok &= Write(assets, std::string("textures/logos/") + name + ".png", baker::kLogoSize,
                baker::kLogoSize, paint);
  }
  // Levels count from 1, and each gives two pictures: level 3 writes level3.png and
  // level3_locked.png, and ten levels make twenty files.
  for (int level = 1; level <= baker::kLevelCount; ++level) {
    for (const bool locked : {false, true}) {
      const std::string name =
          "textures/levels/level" + std::to_string(level) + (locked ? "_locked" : "") + ".png";
      // PaintLevel takes a number and a flag besides the canvas, so the lambda carries both to fit
      // the one-argument painter that Write calls.
      ok &= Write(
          assets, name, baker::kLevelWidth, baker::kLevelHeight,
          [level, locked](baker::Canvas& canvas) { baker::PaintLevel(canvas, level, locked); });
    }
  }
  // A single failed save anywhere in the run makes the exit status 1.
  return ok ? 0 : 1;
}
