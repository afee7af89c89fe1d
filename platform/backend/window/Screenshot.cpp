#include "platform/backend/window/Screenshot.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/backend/render/GlApi.h"
#include "platform/backend/window/PngWriter.h"

namespace backend {

namespace {

constexpr int kChannels = 3;
// The frame is read, filtered and compressed this many rows at a time, so a screenshot holds a
// band and the compressor's window, never a whole frame.
constexpr int kBandRows = 32;
// PNG's "Sub" filter: each byte less the one a pixel before, which a picture of flat colours
// turns into runs of zeros.
constexpr std::uint8_t kSubFilter = 1;

void FilterRow(const std::uint8_t* row, std::size_t rowBytes, std::vector<std::uint8_t>& filtered) {
  filtered[0] = kSubFilter;
  for (std::size_t i = 0; i < rowBytes; ++i) {
    filtered[1 + i] = static_cast<std::uint8_t>(row[i] - (i >= kChannels ? row[i - kChannels] : 0));
  }
}

}  // namespace

std::string SaveScreenshot(const std::filesystem::path& file, FrameSize size) {
  if (size.width <= 0 || size.height <= 0) {
    return "the window has no drawable area";
  }
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  const auto rowBytes = static_cast<std::size_t>(size.width) * kChannels;
  std::vector<std::uint8_t> band(rowBytes * kBandRows);
  std::vector<std::uint8_t> filtered(rowBytes + 1);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  PngWriter png(file, size);
  // OpenGL's rows start at the bottom; a picture's at the top: bands go down from the top.
  for (int top = 0; top < size.height; top += kBandRows) {
    const int rows = std::min(kBandRows, size.height - top);
    glReadPixels(0, size.height - top - rows, size.width, rows, GL_RGB, GL_UNSIGNED_BYTE,
                 band.data());
    if (const std::string errors = TakeGlErrors(); !errors.empty()) {
      png.Finish();
      std::filesystem::remove(file, ec);
      return "the frame cannot be read (" + errors + ")";
    }
    for (int row = rows - 1; row >= 0; --row) {
      FilterRow(band.data() + rowBytes * static_cast<std::size_t>(row), rowBytes, filtered);
      png.Row(filtered);
    }
  }
  if (!png.Finish()) {
    return "cannot write " + file.string();
  }
  return {};
}

}  // namespace backend
