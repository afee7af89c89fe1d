// Writes, reads, verifies and deletes the save file "SavedGame.json" of the data directory for
// the current save record (SaveData::Instance()), guarding it with a SHA-256 digest.
// Stateless and synchronous: every operation runs on the main thread inside the call that
// changed the record. Nothing throws and nothing stops play: a failed write or an unreadable
// file is logged as an error, and the game goes on with the record in memory.
#pragma once

#include <string>
#include <string_view>

#include "core/SaveData.h"

class Dunrik_SaveLoad {
 public:
  Dunrik_SaveLoad() = delete;

  // The data directory joined with "SavedGame.json". The environment is read at each call.
  static std::string GetSavePath();

  // Stamps the digest into the current record and replaces the file atomically. A failed write
  // logs "Could not save progress: <reason>" and leaves the old file as it was; the record in
  // memory stays the truth and the next save tries again.
  static void SaveProgress();

  // Reads and verifies the file into the current record, or writes a new file when there is
  // none. An edited file is kept aside as "SavedGame.json.edited-..." (an information line names
  // the copy) and resets progress. A file that cannot be read or parsed is kept aside as
  // "SavedGame.json.corrupt-..." (an error names the copy) and resets progress the same way.
  // When either cannot be kept aside, progress resets in memory only and the file stays where
  // it is.
  static void LoadProgress();

  // SHA-256 of the UTF-8 bytes of saveContent as 64 lower-case hexadecimal digits.
  static std::string HashGenerator(std::string_view saveContent);

  // Deletes the file if it exists. A missing file is not an error; a failed delete is logged.
  static void DeleteProgress();

  // A record sharing the current record's lists and car array (the same objects) with an empty
  // hashOfSaveData: the digest input.
  static SaveData SaveObjectCreator();

  // SaveProgress without the disk: stamps the digest into the current record and returns the
  // file's text, digest input and file text coming from one serialisation.
  static std::string PrepareSaveText();
};
