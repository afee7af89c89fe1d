/*
 * Lays out a PNG as the signature, an IHDR chunk, IDAT chunks and an IEND chunk. The constructor
 * writes the first two, each Row feeds the zlib stream, and Finish flushes it and adds the end.
 * Compress cuts the output into IDAT chunks whenever its buffer fills, so rows and chunks don't
 * line up.
 */
#include "platform/backend/window/PngWriter.h"

#include <algorithm>
#include <array>

namespace backend {
namespace {

constexpr std::size_t kChunkBytes = 64u << 10;

void PutBigEndian(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    at[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
  }
}

}  // namespace

PngWriter::PngWriter(const std::filesystem::path& file, FrameSize size)
    : out_(file, std::ios::binary), compressed_(kChunkBytes) {
  deflateInit(&stream_, Z_DEFAULT_COMPRESSION);
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out_.write(reinterpret_cast<const char*>(kSignature), sizeof(kSignature));
  // The last three bytes stay 0: deflate, the standard filters, no interlacing.
  std::array<std::uint8_t, 13> header{};
  PutBigEndian(header.data(), static_cast<std::uint32_t>(size.width));
  PutBigEndian(header.data() + 4, static_cast<std::uint32_t>(size.height));
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  Chunk("IHDR", header.data(), header.size());
  Reset();
}

PngWriter::~PngWriter() {
  deflateEnd(&stream_);
}

void PngWriter::Row(std::vector<std::uint8_t>& filtered) {
  Compress(filtered, Z_NO_FLUSH);
}

bool PngWriter::Finish() {
  std::vector<std::uint8_t> none;
  Compress(none, Z_FINISH);
  Chunk("IEND", nullptr, 0);
  out_.close();
  // The stream's failure flag sticks, so this also reports a write that failed earlier.
  return !out_.fail();
}

void PngWriter::Reset() {
  stream_.next_out = compressed_.data();
  stream_.avail_out = static_cast<uInt>(compressed_.size());
}

void PngWriter::Compress(std::vector<std::uint8_t>& input, int flush) {
  stream_.next_in = input.data();
  stream_.avail_in = static_cast<uInt>(input.size());
  int status = Z_OK;
  do {
    status = deflate(&stream_, flush);
    // While rows come in, only a full buffer is written; at the end the partly filled last one
    // goes out too.
    if (stream_.avail_out == 0 || (flush == Z_FINISH && status == Z_STREAM_END)) {
      Chunk("IDAT", compressed_.data(), compressed_.size() - stream_.avail_out);
      // deflate can't go on without output space, so the buffer is emptied before the next round.
      Reset();
    }
  } while (status == Z_OK && (stream_.avail_in > 0 || flush == Z_FINISH));
}

void PngWriter::Chunk(const char* type, const std::uint8_t* data, std::size_t length) {
  std::array<std::uint8_t, 8> head{};
  PutBigEndian(head.data(), static_cast<std::uint32_t>(length));
  std::copy(type, type + 4, head.begin() + 4);
  // The checksum covers the type and the data, not the length.
  uLong crc = crc32(0, head.data() + 4, 4);
  // Given a null pointer, crc32 returns its starting value and would lose the type's sum, so the
  // empty IEND skips it.
  if (length > 0) {
    crc = crc32(crc, data, static_cast<uInt>(length));
  }
  std::array<std::uint8_t, 4> tail{};
  PutBigEndian(tail.data(), static_cast<std::uint32_t>(crc));
  out_.write(reinterpret_cast<const char*>(head.data()), head.size());
  out_.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(length));
  out_.write(reinterpret_cast<const char*>(tail.data()), tail.size());
}

}  // namespace backend
