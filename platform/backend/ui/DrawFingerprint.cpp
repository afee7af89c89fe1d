/*
 * Folds everything a frame's draw data says about its picture into one 64-bit number.
 * DrawFingerprint feeds the display area and then each list's buffers and commands, in order, to a
 * Fingerprint, which mixes them into a running hash, so the same content in another order gives
 * another sequence of steps.
 */
#include "platform/backend/ui/DrawFingerprint.h"

#include <cstddef>
#include <cstring>

#include <imgui.h>

namespace backend {
namespace {

// Eight bytes a step: a screenful of UI is tens of thousands of vertices, and the fingerprint
// is taken every frame.
class Fingerprint {
 public:
  void Add(const void* bytes, std::size_t size) {
    const auto* at = static_cast<const unsigned char*>(bytes);
    for (; size >= sizeof(std::uint64_t); size -= sizeof(std::uint64_t)) {
      std::uint64_t word = 0;
      // Copied instead of cast, because the bytes need not be aligned for a 64-bit read.
      std::memcpy(&word, at, sizeof word);
      Mix(word);
      at += sizeof word;
    }
    std::uint64_t tail = 0;
    if (size > 0) {
      std::memcpy(&tail, at, size);
    }
    // At most seven bytes are left, and their count goes into the top byte, so one zero byte and
    // two zero bytes mix differently.
    Mix(tail ^ (static_cast<std::uint64_t>(size) << 56));
  }
  template <typename T>
  void AddValue(const T& value) {
    // Takes the raw bytes, so T must have no padding.
    Add(&value, sizeof value);
  }
  std::uint64_t Value() const { return hash_; }

 private:
  void Mix(std::uint64_t word) {
    hash_ ^= word * 0x9E3779B97F4A7C15ull;
    // Multiplying carries only towards higher bits; the rotation brings the high bits back down
    // for the next step.
    hash_ = (hash_ << 29 | hash_ >> 35) * 0xBF58476D1CE4E5B9ull;
  }

  std::uint64_t hash_ = 0x84222325CBF29CE4ull;
};

}  // namespace

std::uint64_t DrawFingerprint(const ImDrawData& data) {
  Fingerprint print;
  print.AddValue(data.DisplayPos.x);
  print.AddValue(data.DisplayPos.y);
  print.AddValue(data.DisplaySize.x);
  print.AddValue(data.DisplaySize.y);
  print.AddValue(data.CmdListsCount);
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    // The size goes in before the data, which marks where one buffer ends and the next begins.
    print.AddValue(list.VtxBuffer.Size);
    print.Add(list.VtxBuffer.Data,
              static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
    print.AddValue(list.IdxBuffer.Size);
    print.Add(list.IdxBuffer.Data,
              static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      // Field by field: the struct's padding holds whatever was there.
      print.AddValue(cmd.ClipRect.x);
      print.AddValue(cmd.ClipRect.y);
      print.AddValue(cmd.ClipRect.z);
      print.AddValue(cmd.ClipRect.w);
      print.AddValue(cmd.TextureId);
      print.AddValue(cmd.VtxOffset);
      print.AddValue(cmd.IdxOffset);
      print.AddValue(cmd.ElemCount);
    }
  }
  return print.Value();
}

}  // namespace backend
