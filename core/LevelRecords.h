// The player's personal bests of won timed levels, per mode and level: the best time and the time
// at each objective met on the way to it (the splits), kept in "Records.json" of the data
// directory, apart from the save file, whose format they leave alone. Plain file access as the
// save file's: Load reads the whole file at each call and Submit replaces it atomically before it
// returns. Nothing throws: a file that cannot be read, or that holds anything but well-formed
// records, is kept aside as "Records.json.corrupt-..." (an error line names the copy) and the
// records start afresh; a failed write is logged and the records in memory stay as they are.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One level's best run. Times are seconds of game time from the start of play, to the
// millisecond.
struct LevelRecord {
  std::string mode;  // the mode's name ("Default")
  int level = 0;     // 1-based
  double bestSeconds = 0.0;
  // At each objective met, in order; the last is the win itself, so it equals bestSeconds.
  std::vector<double> splitSeconds;
};

class LevelRecords {
 public:
  static constexpr std::string_view kFileName = "Records.json";
  // Larger files are not read: a player's records are a few kilobytes.
  static constexpr std::size_t kMaxBytes = 1 << 20;

  // The data directory joined with "Records.json". The environment is read at each call.
  static std::filesystem::path Path();

  // The records on disk; none when there is no file. A damaged file is kept aside as above.
  static LevelRecords Load();

  // The record of that mode and level, or nullptr.
  const LevelRecord* Find(std::string_view mode, int level) const;
  const std::vector<LevelRecord>& All() const { return records_; }

  // A won run: it becomes the level's record when the level has none or it is faster than the
  // best (a tie keeps the older), and the file is written. Returns whether it became the record.
  bool Submit(LevelRecord run);

  // The file's text, and its reading: nullopt with the reason when the text is not JSON, not
  // records, or holds a record twice, a level below 1, a time that is not above 0, or splits
  // that run backwards or past the best.
  static std::string Write(const std::vector<LevelRecord>& records);
  static std::optional<std::vector<LevelRecord>> Read(std::string_view text, std::string& error);

 private:
  void Save() const;

  std::vector<LevelRecord> records_;
};

// A record time as players read it: minutes, seconds and tenths ("0:41.3", "12:05.0"), rounded to
// the nearest tenth.
std::string RecordTimeText(double seconds);
