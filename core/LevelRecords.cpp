/*
 * Holds the best runs in memory and mirrors them to a JSON file. Load reads and checks the whole
 * text and accepts either every record or none. Submit rounds a run, compares it with the stored
 * one of the same mode and level, and rewrites the file only when the run wins. Both paths keep at
 * most one record per mode and level, which Find relies on when it returns the first match.
 */
#include "core/LevelRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/engine/DataDirectory.h"
#include "platform/engine/Files.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Log.h"

namespace {

using Json = nlohmann::ordered_json;

// To the millisecond, so the file reads as the times were measured and compares exactly.
double Milliseconds(double seconds) {
  // For example, 41.2996 becomes 41299.6, rounds to 41300 and gives 41.3.
  return std::round(seconds * 1000.0) / 1000.0;
}

// The type is tested first because get<double> throws on a value such as a string.
bool IsTime(const Json& value) {
  return value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() > 0.0;
}

// One record of the file, or the reason it is not one. The reason names the record by its place
// in the list, never by its text: a damaged or forged file may hold anything.
std::optional<LevelRecord> ReadRecord(const Json& entry, std::size_t index, std::string& error) {
  const std::string where = "record " + std::to_string(index + 1);
  // The order of the tests matters: indexing a const object by a key it lacks is not allowed, so
  // contains comes before each lookup.
  if (!entry.is_object() || !entry.contains("mode") || !entry["mode"].is_string() ||
      entry["mode"].get<std::string>().empty()) {
    error = where + " has no mode";
    return std::nullopt;
  }
  LevelRecord record;
  record.mode = entry["mode"].get<std::string>();
  // Compared as long long, so a number too large for int is refused before it is narrowed below. A
  // level written as 2.0 is refused too, as it is not an integer.
  if (!entry.contains("level") || !entry["level"].is_number_integer() ||
      entry["level"].get<long long>() < 1 || entry["level"].get<long long>() > 1000000) {
    error = where + " has no level from 1 up";
    return std::nullopt;
  }
  record.level = entry["level"].get<int>();
  if (!entry.contains("best") || !IsTime(entry["best"])) {
    error = where + " has no best time above 0";
    return std::nullopt;
  }
  record.bestSeconds = entry["best"].get<double>();
  if (!entry.contains("splits") || !entry["splits"].is_array()) {
    error = where + " has no splits";
    return std::nullopt;
  }
  // Starting from 0 lets the first split be any time up to the best. With a best of 41.3, the
  // splits 12.5, 12.5, 41.3 pass, since equal times are allowed, while 12.5, 10.0 or a split of
  // 42.0 fails.
  double previous = 0.0;
  for (const Json& split : entry["splits"]) {
    if (!IsTime(split) || split.get<double>() < previous ||
        split.get<double>() > record.bestSeconds) {
      error = where + " has a split out of order";
      return std::nullopt;
    }
    previous = split.get<double>();
    record.splitSeconds.push_back(previous);
  }
  return record;
}

}  // namespace

std::filesystem::path LevelRecords::Path() {
  return engine::DataFilePath(kFileName);
}

// The ordered JSON type keeps the keys in the order given here, where the default one would sort
// them by name.
std::string LevelRecords::Write(const std::vector<LevelRecord>& records) {
  Json list = Json::array();
  for (const LevelRecord& record : records) {
    Json splits = Json::array();
    for (const double split : record.splitSeconds) {
      splits.push_back(split);
    }
    list.push_back(Json{{"mode", record.mode},
                        {"level", record.level},
                        {"best", record.bestSeconds},
                        {"splits", std::move(splits)}});
  }
  return Json{{"records", std::move(list)}}.dump(4) + "\n";
}

std::optional<std::vector<LevelRecord>> LevelRecords::Read(std::string_view text,
                                                           std::string& error) {
  std::string failure;
  const Json root = engine::ParseJsonText<Json>(text, failure);
  if (root.is_discarded()) {
    error = "not valid JSON " + failure;
    return std::nullopt;
  }
  if (!root.is_object() || !root.contains("records") || !root["records"].is_array()) {
    error = "no list of records";
    return std::nullopt;
  }
  // Collected in a LevelRecords so that Find can spot a duplicate among the records read so far.
  LevelRecords read;
  const Json& list = root["records"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    // One bad record refuses the whole text, and those already read are dropped with it.
    std::optional<LevelRecord> record = ReadRecord(list[i], i, error);
    if (!record) {
      return std::nullopt;
    }
    if (read.Find(record->mode, record->level) != nullptr) {
      error = "record " + std::to_string(i + 1) + " is a second one of its level";
      return std::nullopt;
    }
    read.records_.push_back(std::move(*record));
  }
  // The explicit move is needed because a member of a local object would otherwise be copied on
  // return.
  return std::move(read.records_);
}

LevelRecords LevelRecords::Load() {
  LevelRecords records;
  const std::filesystem::path path = Path();
  const engine::FileRead file = engine::ReadWholeFile(path, kMaxBytes);
  if (file.outcome == engine::ReadOutcome::Missing) {
    return records;
  }
  // Holds the reason reading failed; when the bytes were read but refused, Read replaces it with
  // its own.
  std::string problem = file.error;
  if (file.outcome == engine::ReadOutcome::Read) {
    if (std::optional<std::vector<LevelRecord>> read = Read(file.bytes, problem)) {
      records.records_ = std::move(*read);
      return records;
    }
  }
  // Never dropped unseen: the damaged file stays beside the new one for the player to keep.
  std::filesystem::path copy;
  // Moved away before anything is saved, since the next Save writes to this same path.
  const engine::FileStatus aside = engine::SetAside(path, "corrupt", copy);
  engine::LogError("Could not load the records file (" + problem + "); " +
                   (aside.Ok() ? "kept it as " + copy.string() : aside.error) +
                   ", starting with no records");
  return records;
}

const LevelRecord* LevelRecords::Find(std::string_view mode, int level) const {
  for (const LevelRecord& record : records_) {
    if (record.mode == mode && record.level == level) {
      return &record;
    }
  }
  return nullptr;
}

bool LevelRecords::Submit(LevelRecord run) {
  // Rounded before the comparison, because stored times are rounded as well. Against a best of
  // 41.3, a run of 41.2996 is then a tie and loses, instead of replacing the record with the same
  // time.
  run.bestSeconds = Milliseconds(run.bestSeconds);
  for (double& split : run.splitSeconds) {
    split = Milliseconds(split);
  }
  // Searches by itself because Find returns a const record, and this one may be overwritten.
  const auto old = std::find_if(records_.begin(), records_.end(), [&run](const LevelRecord& r) {
    return r.mode == run.mode && r.level == run.level;
  });
  if (old == records_.end()) {
    records_.push_back(std::move(run));
  } else if (run.bestSeconds < old->bestSeconds) {
    *old = std::move(run);
  } else {
    return false;
  }
  // A failed write is only logged, so true means the record changed in memory, not that it reached
  // the disk.
  Save();
  return true;
}

void LevelRecords::Save() const {
  engine::FileStatus status = engine::EnsureDataDirectory();
  if (status.Ok()) {
    status = engine::WriteFileAtomic(Path(), Write(records_));
  }
  if (!status.Ok()) {
    engine::LogError("Could not save the records: " + status.error);
  }
}

std::string RecordTimeText(double seconds) {
  // Rounded to whole tenths before splitting, so that a carry reaches the minutes: 59.96 gives 600
  // tenths and reads "1:00.0", not "0:60.0". Negative times read "0:00.0".
  const long tenths = std::lround(std::max(seconds, 0.0) * 10.0);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}
