// Feeds arbitrary bytes to the save file's reader and digest check, the way LoadProgress does,
// without touching the disk. Besides the sanitizers it checks the save's own promises: a text
// the reader accepts writes back to a text that reads to the same record, and a stamped text
// verifies against its own digest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Dunrik_SaveLoad.h"
#include "core/SaveDataJson.h"

namespace {

// The digest input of a record: the same lists, an empty hash.
std::string DigestInput(const SaveData& record) {
  return SaveDataJson::Write(SaveData{record.UnlockedPlayers, record.modesData, record.items,
                                      record.PlayerCarsettings, std::string()});
}

void Require(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SaveData record;
  const SaveDataReadResult read = SaveDataJson::Read(text, record);
  if (!read.Ok()) {
    return 0;
  }
  const std::string written = DigestInput(record);
  const std::string digest = Dunrik_SaveLoad::HashGenerator(written);
  Require(digest.size() == 64);

  SaveData again;
  Require(SaveDataJson::Read(written, again).Ok());
  Require(DigestInput(again) == written);

  const std::string stamped = SaveDataJson::StampDigest(written, digest);
  SaveData stampedRecord;
  const SaveDataReadResult stampedRead = SaveDataJson::Read(stamped, stampedRecord);
  Require(stampedRead.Ok() && stampedRead.fileHash == digest);
  Require(Dunrik_SaveLoad::HashGenerator(DigestInput(stampedRecord)) == digest);
  return 0;
}
