// Pictures as GL textures (the UI's images, the 3D world's decals), each loaded from the assets
// folder the first time it is drawn and kept until its owner drops the pictures it has not drawn
// for a while (the UI's, those of screens no longer shown). A picture that cannot be
// read (missing, not a regular file, not an image) is reported once with an error line; the
// caller then draws the image or decal as its plain colour.
// Needs a current OpenGL 3.3 core context for its whole life.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/render/GlApi.h"

namespace backend {

struct Picture {
  GLuint texture = 0;
  int width = 0;
  int height = 0;
};

class TextureCache {
 public:
  // kind names the pictures in the error line ("UI picture").
  explicit TextureCache(std::string kind) : kind_(std::move(kind)) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  void SetAssetsDir(std::filesystem::path assetsDir) { assetsDir_ = std::move(assetsDir); }
  const std::filesystem::path& AssetsDir() const { return assetsDir_; }
  // The picture at the asset path ("textures/ui/coin.png"); nullptr when it cannot be read.
  // Loaded again, on the spot, when it was dropped.
  const Picture* Find(const std::string& path);
  // The same for a picture drawn upright at most shownWidth by shownHeight pixels: its texture
  // holds only the mip levels drawing it at that size samples, and is loaded again with finer
  // ones when it is drawn larger.
  const Picture* Find(const std::string& path, float shownWidth, float shownHeight);
  // Starts a round: DropUnfound then deletes the pictures not found since. Pictures that
  // failed stay known, so each is reported only once; painted ones are kept.
  void StartRound();
  void DropUnfound();
  // A picture the window painted itself (premultiplied RGBA, row 0 at the top), uploaded from
  // its mip level firstLevel (each level half the one above; 0 is the picture itself) and kept
  // under its key for the renderer's life; a key given again replaces the picture. The size
  // given back is the picture's, whatever the level.
  const Picture& AddPainted(std::uint64_t key, const std::vector<std::uint8_t>& rgba, int width,
                            int height, int firstLevel);

 private:
  struct Loaded {
    Picture picture;
    int firstLevel = 0;  // the picture's mip level the texture starts at
    bool found = true;   // since the round started
  };
  Loaded& Found(const std::string& path, float shownWidth, float shownHeight);
  // Into the texture into when it is not 0 (a picture loaded again with finer levels).
  Loaded Load(const std::string& path, float shownWidth, float shownHeight, GLuint into = 0) const;

  std::string kind_;
  std::filesystem::path assetsDir_;
  // A picture that failed stays here with texture 0, so it is reported only once.
  std::unordered_map<std::string, Loaded> pictures_;
  std::unordered_map<std::uint64_t, Picture> painted_;
};

}  // namespace backend
