#include "core/Dunrik_SaveLoad.h"

#include <filesystem>

#include "core/SaveDataJson.h"
#include "platform/engine/DataDirectory.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sha256.h"

namespace {

constexpr std::string_view kSaveFileName = "SavedGame.json";

// The digest-mismatch reset, also taken after an unreadable file has been kept aside.
void ResetProgress() {
  SaveData::MakeNewCurrent();
  Dunrik_SaveLoad::DeleteProgress();
  Dunrik_SaveLoad::SaveProgress();
  engine::LogWarning("Save file modification detected, Resetting your progress !");
}

// An edited file is reset as the rules say, but kept beside the new one first, so nothing the
// player had is lost without a copy. When it cannot be kept, it stays where it is and progress
// resets in memory only.
void ResetAfterEdited(const std::filesystem::path& path) {
  std::filesystem::path copy;
  const engine::FileStatus aside = engine::SetAside(path, "edited", copy);
  if (!aside.Ok()) {
    engine::LogError("Could not keep the edited save file aside (" + aside.error +
                     "); playing with new progress in memory");
    SaveData::MakeNewCurrent();
    engine::LogWarning("Save file modification detected, Resetting your progress !");
    return;
  }
  engine::LogInfo("Kept the edited save file as " + copy.string());
  ResetProgress();
}

// A file that cannot be read or parsed is never deleted unseen: it is kept beside the new one.
void ResetAfterUnreadable(const std::filesystem::path& path, const std::string& reason) {
  std::filesystem::path copy;
  const engine::FileStatus aside = engine::SetAside(path, "corrupt", copy);
  if (!aside.Ok()) {
    engine::LogError("Could not load the save file (" + reason + ") nor keep it aside (" +
                     aside.error + "); playing with new progress in memory");
    SaveData::MakeNewCurrent();
    return;
  }
  engine::LogError("Could not load the save file (" + reason + "); kept it as " + copy.string());
  ResetProgress();
  engine::LogInfo("Game Load Successful --> " + path.string());
}

}  // namespace

std::string Dunrik_SaveLoad::GetSavePath() {
  return engine::DataFilePath(kSaveFileName).string();
}

SaveData Dunrik_SaveLoad::SaveObjectCreator() {
  const SaveData& current = SaveData::Instance();
  return SaveData{current.UnlockedPlayers, current.modesData, current.items,
                  current.PlayerCarsettings, std::string()};
}

std::string Dunrik_SaveLoad::HashGenerator(std::string_view saveContent) {
  return engine::Sha256Hex(saveContent);
}

std::string Dunrik_SaveLoad::PrepareSaveText() {
  std::string digestInput = SaveDataJson::Write(SaveObjectCreator());
  std::string digest = HashGenerator(digestInput);
  std::string text = SaveDataJson::StampDigest(std::move(digestInput), digest);
  SaveData::Instance().hashOfSaveData = std::move(digest);
  return text;
}

void Dunrik_SaveLoad::SaveProgress() {
  const std::string text = PrepareSaveText();
  engine::FileStatus status = engine::EnsureDataDirectory();
  if (status.Ok()) {
    status = engine::WriteFileAtomic(GetSavePath(), text);
  }
  if (!status.Ok()) {
    engine::LogError("Could not save progress: " + status.error);
  }
}

void Dunrik_SaveLoad::DeleteProgress() {
  const engine::FileStatus status = engine::DeleteFileIfExists(GetSavePath());
  if (!status.Ok()) {
    engine::LogError("Could not delete the save file: " + status.error);
  }
}

void Dunrik_SaveLoad::LoadProgress() {
  const std::filesystem::path path = GetSavePath();
  const engine::FileRead file = engine::ReadWholeFile(path, SaveDataJson::kMaxBytes);
  if (file.outcome == engine::ReadOutcome::Missing) {
    engine::LogInfo("New Game Creation Successful --> " + path.string());
    SaveProgress();
    return;
  }
  if (file.outcome != engine::ReadOutcome::Read) {
    ResetAfterUnreadable(path, file.error);
    return;
  }
  const SaveDataReadResult read = SaveDataJson::Read(file.bytes, SaveData::Instance());
  if (!read.Ok()) {
    ResetAfterUnreadable(path, read.error);
    return;
  }
  // Recomputed from the parsed record, not the file's bytes, so re-indenting still verifies. A
  // missing or empty hash never matches.
  const std::string expected = HashGenerator(SaveDataJson::Write(SaveObjectCreator()));
  if (read.fileHash.empty() || read.fileHash != expected) {
    ResetAfterEdited(path);
  }
  engine::LogInfo("Game Load Successful --> " + path.string());
}
