// An RGB picture written to a PNG file row by row: the rows, each already filtered (its filter
// byte, then its bytes), go through one zlib stream into IDAT chunks as they come, so no more
// than a chunk of compressed bytes is held at once.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/backend/window/FrameSize.h"

namespace backend {

class PngWriter {
 public:
  // Writes the signature and the header of an 8-bit RGB picture of size.
  PngWriter(const std::filesystem::path& file, FrameSize size);
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // The rows from the top, size.height of them.
  void Row(std::vector<std::uint8_t>& filtered);
  // Ends the stream and the file; true when every byte reached it.
  bool Finish();

 private:
  void Reset();
  void Compress(std::vector<std::uint8_t>& input, int flush);
  void Chunk(const char* type, const std::uint8_t* data, std::size_t length);

  std::ofstream out_;
  z_stream stream_{};
  std::vector<std::uint8_t> compressed_;
};

}  // namespace backend
