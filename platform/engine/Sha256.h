// SHA-256 (FIPS 180-4) of a byte string, for the save file's digest. The game's own, so the
// start does not load a crypto library for one hash of a few kilobytes. Pure and thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The digest of bytes as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace engine
