// The save file's one fixed JSON form of the save record: its writer and its reader, side by
// side. The written text is both the file and the digest input, so it is byte-stable: a record
// read back from a written text writes the very same text again.
// Pure text work, no disk access. Nothing throws: a malformed text is refused whole, with a reason
// that says where (a member path or a byte offset) and never quotes the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/SaveData.h"

struct SaveDataReadResult {
  std::string error;     // empty when the text was read; otherwise why it was refused
  std::string fileHash;  // the text's "hashOfSaveData", empty when the member is absent

  bool Ok() const { return error.empty(); }
};

struct SaveDataJson {
  // A save file never comes near these limits; anything beyond them is refused unread.
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;
  static constexpr int kMaxDepth = 16;

  // The record pretty-printed in the layout of nlohmann's dump(4) plus a final newline, members
  // in field order, floats in the short decimal form that reads back to the same 32-bit float
  // (0.01, not 0.009999999776482582). "hashOfSaveData" is the last member.
  static std::string Write(const SaveData& record);

  // Turns the text Write gives for a record with an empty hashOfSaveData into the text it gives
  // for the same record carrying digest, without serialising again. digest must need no JSON
  // escaping (a hexadecimal digest does not).
  static std::string StampDigest(std::string digestInput, std::string_view digest);

  // Reads text into record: members present replace the record's values, absent members leave
  // them, unknown members are ignored, and list elements start from their default state. Lists
  // are refilled in place, so whoever shares them sees the new contents. On failure the record
  // is left exactly as it was.
  static SaveDataReadResult Read(std::string_view text, SaveData& record);
};
