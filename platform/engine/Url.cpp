/*
 * Escapes text byte by byte, so a multi-byte character becomes several escapes: "é" in UTF-8 gives
 * "%C3%A9".
 */
#include "platform/engine/Url.h"

namespace engine {

std::string PercentEncode(std::string_view value) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    // Unsigned, so bytes from 0x80 up shift to an index of 8 to 15, not a negative one.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                            byte == '_' || byte == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0f];
    }
  }
  return out;
}

}  // namespace engine
