// One process owns the data directory at a time: an exclusive advisory lock (flock) on the file
// "missiondrive.lock" in it, taken once at start-up and held while the object lives. The kernel
// drops the lock when the process ends in any way, so a crash never leaves the directory locked;
// the descriptor is closed on exec, so a program the game starts never inherits it.
// Whether and when to take it is the executable's choice: tests run many games in one process,
// each over its own data directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataDirectoryLock {
 public:
  enum class Outcome {
    Taken,          // this process owns the directory
    HeldElsewhere,  // another process owns it
    Unavailable,    // no lock can be held there (no directory, no lock file, no locking)
  };

  struct Attempt;

  // Creates the data directory when missing, then tries the lock once, never waiting. Refused
  // (HeldElsewhere), it has read and written nothing in the directory: the lock file already
  // exists and is only opened.
  static Attempt Take();

  DataDirectoryLock(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock& operator=(DataDirectoryLock&&) = delete;
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
  ~DataDirectoryLock();

  const std::filesystem::path& Directory() const { return directory_; }

  // Removes the temporary files that interrupted atomic writes left in the directory; they are
  // never promoted, since each file is always its last complete write. Only the owner can: in
  // another instance's hands such a file is a save in progress.
  void RemoveLeftoverTemporaries() const;

 private:
  DataDirectoryLock(std::filesystem::path directory, int fd);

  std::filesystem::path directory_;
  int fd_ = -1;
};

struct DataDirectoryLock::Attempt {
  Outcome outcome = Outcome::Unavailable;
  std::optional<DataDirectoryLock> lock;  // set when Taken
  std::string error;                      // why, when not Taken
};

}  // namespace engine
