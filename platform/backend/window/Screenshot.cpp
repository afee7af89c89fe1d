#include "platform/backend/window/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <vector>

#include "platform/backend/render/GlApi.h"

namespace backend {

namespace {

constexpr int kChannels = 3;

}  // namespace

std::string SaveScreenshot(const std::filesystem::path& file, FrameSize size) {
  if (size.width <= 0 || size.height <= 0) {
    return "the window has no drawable area";
  }
  const auto rowBytes = static_cast<std::size_t>(size.width) * kChannels;
  std::vector<unsigned char> pixels(rowBytes * static_cast<std::size_t>(size.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  if (const std::string errors = TakeGlErrors(); !errors.empty()) {
    return "the frame cannot be read (" + errors + ")";
  }
  // OpenGL's rows start at the bottom; a picture's at the top.
  for (int top = 0, bottom = size.height - 1; top < bottom; ++top, --bottom) {
    unsigned char* a = pixels.data() + rowBytes * static_cast<std::size_t>(top);
    std::swap_ranges(a, a + rowBytes, pixels.data() + rowBytes * static_cast<std::size_t>(bottom));
  }
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  if (stbi_write_png(file.c_str(), size.width, size.height, kChannels, pixels.data(),
                     static_cast<int>(rowBytes)) == 0) {
    return "cannot write " + file.string();
  }
  return {};
}

}  // namespace backend
