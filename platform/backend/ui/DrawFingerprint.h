// A 64-bit fingerprint of a frame's Dear ImGui draw data: every list's vertices, indices and
// commands (clip rectangle, texture, ranges). Two frames whose draw data match draw the same
// pixels, so the window can leave a still screen as it is. Not a cryptographic hash: frames
// that differ share a fingerprint only by a one-in-2^64 chance.
#pragma once

#include <cstdint>

struct ImDrawData;

namespace backend {

std::uint64_t DrawFingerprint(const ImDrawData& data);

}  // namespace backend
