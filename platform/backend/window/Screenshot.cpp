#include "platform/backend/window/Screenshot.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/backend/render/GlApi.h"

namespace backend {

namespace {

constexpr int kChannels = 3;
// The frame is read, filtered and compressed this many rows at a time, so a screenshot holds a
// band and the compressor's window, never a whole frame.
constexpr int kBandRows = 32;
constexpr std::size_t kChunkBytes = 64u << 10;
// PNG's "Sub" filter: each byte less the one a pixel before, which a picture of flat colours
// turns into runs of zeros.
constexpr std::uint8_t kSubFilter = 1;

void PutBigEndian(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
  }
}

// A PNG file written chunk by chunk; the IDAT chunks come from one zlib stream fed row by row.
class PngWriter {
 public:
  PngWriter(const std::filesystem::path& file, FrameSize size)
      : out_(file, std::ios::binary), compressed_(kChunkBytes) {
    deflateInit(&stream_, Z_DEFAULT_COMPRESSION);
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out_.write(reinterpret_cast<const char*>(kSignature), sizeof(kSignature));
    std::array<std::uint8_t, 13> header{};
    PutBigEndian(header.data(), static_cast<std::uint32_t>(size.width));
    PutBigEndian(header.data() + 4, static_cast<std::uint32_t>(size.height));
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    Chunk("IHDR", header.data(), header.size());
    Reset();
  }
  ~PngWriter() { deflateEnd(&stream_); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // One filtered row: its filter byte, then its bytes.
  void Row(std::vector<std::uint8_t>& filtered) { Compress(filtered, Z_NO_FLUSH); }
  // True when every byte reached the file.
  bool Finish() {
    std::vector<std::uint8_t> none;
    Compress(none, Z_FINISH);
    Chunk("IEND", nullptr, 0);
    out_.close();
    return !out_.fail();
  }

 private:
  void Reset() {
    stream_.next_out = compressed_.data();
    stream_.avail_out = static_cast<uInt>(compressed_.size());
  }
  void Compress(std::vector<std::uint8_t>& input, int flush) {
    stream_.next_in = input.data();
    stream_.avail_in = static_cast<uInt>(input.size());
    int status = Z_OK;
    do {
      status = deflate(&stream_, flush);
      if (stream_.avail_out == 0 || (flush == Z_FINISH && status == Z_STREAM_END)) {
        Chunk("IDAT", compressed_.data(), compressed_.size() - stream_.avail_out);
        Reset();
      }
    } while (status == Z_OK && (stream_.avail_in > 0 || flush == Z_FINISH));
  }
  void Chunk(const char* type, const std::uint8_t* data, std::size_t length) {
    std::array<std::uint8_t, 8> head{};
    PutBigEndian(head.data(), static_cast<std::uint32_t>(length));
    std::copy(type, type + 4, head.begin() + 4);
    uLong crc = crc32(0, head.data() + 4, 4);
    if (length > 0) {
      crc = crc32(crc, data, static_cast<uInt>(length));
    }
    std::array<std::uint8_t, 4> tail{};
    PutBigEndian(tail.data(), static_cast<std::uint32_t>(crc));
    out_.write(reinterpret_cast<const char*>(head.data()), head.size());
    out_.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
    out_.write(reinterpret_cast<const char*>(tail.data()), tail.size());
  }

  std::ofstream out_;
  z_stream stream_{};
  std::vector<std::uint8_t> compressed_;
};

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
