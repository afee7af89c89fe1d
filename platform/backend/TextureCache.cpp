/*
 * Loads UI pictures from disk on first request and keeps them as OpenGL textures until the cache
 * is destroyed. Find decodes a file to RGBA, premultiplies it, uploads it and records the result
 * under its path; later calls answer from that record. The uploads and the destructor need the GL
 * context current.
 */
#include "platform/backend/TextureCache.h"

#include <cstddef>

#include <stb_image.h>

#include "platform/engine/Log.h"

namespace backend {
namespace {

// Premultiplied, so filtering never bleeds the colour of transparent pixels into edges.
void Premultiply(unsigned char* rgba, std::size_t pixels) {
  for (std::size_t i = 0; i < pixels; ++i) {
    unsigned char* p = rgba + i * 4;
    const unsigned alpha = p[3];
    for (int c = 0; c < 3; ++c) {
      // Adding 127 rounds to the nearest value instead of down: colour 200 at alpha 127 gives
      // 25527 / 255 = 100, where plain division gives 99.
      p[c] = static_cast<unsigned char>((p[c] * alpha + 127u) / 255u);
    }
  }
}

GLuint Upload(const unsigned char* rgba, int width, int height) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // The minifying filter reads mipmaps, so without these levels the texture would be incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace

TextureCache::~TextureCache() {
  for (const auto& [path, picture] : pictures_) {
    glDeleteTextures(1, &picture.texture);
  }
}

const Picture* TextureCache::Find(const std::string& path) {
  // The entry is made before the file is read, so a failed picture stays recorded with texture 0:
  // it is logged once and not tried again.
  auto [it, inserted] = pictures_.try_emplace(path);
  Picture& picture = it->second;
  if (inserted) {
    const std::filesystem::path file = assetsDir_ / path;
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* rgba = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (rgba == nullptr) {
      engine::LogError("UI picture " + path + " cannot be read (" + stbi_failure_reason() +
                       "); it is drawn as its colour");
    } else {
      Premultiply(rgba, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
      picture = {Upload(rgba, width, height), width, height};
      stbi_image_free(rgba);
    }
  }
  return picture.texture != 0 ? &picture : nullptr;
}

}  // namespace backend
