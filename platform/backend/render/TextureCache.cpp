#include "platform/backend/render/TextureCache.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include <stb_image.h>

#include "platform/backend/render/MipChain.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace backend {
namespace {

// The pictures are at most 512 pixels square, a few hundred kilobytes at most.
constexpr std::size_t kMaxPictureBytes = 16u << 20;

// Premultiplied, so filtering never bleeds the colour of transparent pixels into edges.
void Premultiply(unsigned char* rgba, std::size_t pixels) {
  for (std::size_t i = 0; i < pixels; ++i) {
    unsigned char* p = rgba + i * 4;
    const unsigned alpha = p[3];
    for (int c = 0; c < 3; ++c) {
      p[c] = static_cast<unsigned char>((p[c] * alpha + 127u) / 255u);
    }
  }
}

// From the mip level firstLevel of the picture down: a picture drawn small needs not its finest
// levels. Into the texture given, when it is not 0: a frame laid out already may draw with it.
GLuint Upload(const unsigned char* rgba, int width, int height, int firstLevel = 0,
              GLuint texture = 0) {
  if (texture == 0) {
    glGenTextures(1, &texture);
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Every level down to 1x1, so the texture is complete without glGenerateMipmap.
  MipLevel level{width, height, {}};
  for (int index = 0;; ++index) {
    const unsigned char* pixels = level.rgba.empty() ? rgba : level.rgba.data();
    const bool last = level.width == 1 && level.height == 1;
    if (index >= firstLevel || last) {
      glTexImage2D(GL_TEXTURE_2D, std::max(index - firstLevel, 0), GL_RGBA8, level.width,
                   level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    if (last) {
      break;
    }
    level = HalfSize(pixels, level.width, level.height);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

// The first mip level a picture of width x height drawn upright at shownWidth x shownHeight
// samples (0 there: every level).
int SampledLevel(int width, int height, float shownWidth, float shownHeight) {
  if (shownWidth <= 0.0f && shownHeight <= 0.0f) {
    return 0;
  }
  return CoarsestSampledLevel(std::max(static_cast<float>(width) / std::max(shownWidth, 1.0f),
                                       static_cast<float>(height) / std::max(shownHeight, 1.0f)));
}

// Why a picture read as file gave no pixels.
std::string FailureReason(const engine::FileRead& file) {
  switch (file.outcome) {
    case engine::ReadOutcome::Read:
      return stbi_failure_reason();
    case engine::ReadOutcome::Missing:
      return "no such file";
    case engine::ReadOutcome::TooLarge:
    case engine::ReadOutcome::Failed:
      break;
  }
  return file.error;
}

}  // namespace

TextureCache::~TextureCache() {
  for (const auto& [path, loaded] : pictures_) {
    glDeleteTextures(1, &loaded.picture.texture);
  }
  for (const auto& [key, picture] : painted_) {
    glDeleteTextures(1, &picture.texture);
  }
}

const Picture& TextureCache::AddPainted(std::uint64_t key, const std::vector<std::uint8_t>& rgba,
                                        int width, int height, int firstLevel) {
  Picture& picture = painted_[key];
  picture = Picture{Upload(rgba.data(), width, height, firstLevel, picture.texture), width, height};
  return picture;
}

const Picture* TextureCache::Find(const std::string& path) {
  return Find(path, 0.0f, 0.0f);
}

const Picture* TextureCache::Find(const std::string& path, float shownWidth, float shownHeight) {
  const Loaded& loaded = Found(path, shownWidth, shownHeight);
  return loaded.picture.texture != 0 ? &loaded.picture : nullptr;
}

TextureCache::Loaded& TextureCache::Found(const std::string& path, float shownWidth,
                                          float shownHeight) {
  auto [it, inserted] = pictures_.try_emplace(path);
  Loaded& loaded = it->second;
  const Picture& held = loaded.picture;
  if (inserted) {
    loaded = Load(path, shownWidth, shownHeight);
  } else if (held.texture != 0 &&
             loaded.firstLevel > SampledLevel(held.width, held.height, shownWidth, shownHeight)) {
    // Into the same texture, which this frame may already draw the picture smaller with. One
    // that cannot be read again (reported) keeps the levels it has, and is not tried again.
    const Loaded finer = Load(path, shownWidth, shownHeight, held.texture);
    if (finer.picture.texture != 0) {
      loaded = finer;
    } else {
      loaded.firstLevel = 0;
    }
  }
  loaded.found = true;
  return loaded;
}

void TextureCache::StartRound() {
  for (auto& [path, loaded] : pictures_) {
    loaded.found = false;
  }
}

void TextureCache::DropUnfound() {
  std::erase_if(pictures_, [](const auto& entry) {
    const Loaded& loaded = entry.second;
    if (loaded.found || loaded.picture.texture == 0) {
      return false;
    }
    glDeleteTextures(1, &loaded.picture.texture);
    return true;
  });
}

// Read as the save file is, so a FIFO or a device in place of a picture never blocks the
// window: only a regular file is decoded.
TextureCache::Loaded TextureCache::Load(const std::string& path, float shownWidth,
                                        float shownHeight, GLuint into) const {
  const engine::FileRead file = engine::ReadWholeFile(assetsDir_ / path, kMaxPictureBytes);
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* rgba = nullptr;
  if (file.outcome == engine::ReadOutcome::Read) {
    rgba =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.bytes.data()),
                              static_cast<int>(file.bytes.size()), &width, &height, &channels, 4);
  }
  if (rgba == nullptr) {
    engine::LogError(kind_ + " " + path + " cannot be read (" + FailureReason(file) +
                     "); it is drawn as its colour");
    return {};
  }
  Premultiply(rgba, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const int firstLevel = SampledLevel(width, height, shownWidth, shownHeight);
  const Loaded loaded{{Upload(rgba, width, height, firstLevel, into), width, height}, firstLevel};
  stbi_image_free(rgba);
  return loaded;
}

}  // namespace backend
