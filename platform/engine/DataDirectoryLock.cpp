/*
 * Takes and holds an exclusive flock on a file in the data directory. Take ensures the directory,
 * opens the lock file, checks it and tries the lock; a failure at any step closes what was opened
 * and returns the reason. On success the descriptor moves into the returned object, whose lifetime
 * is that of the lock.
 */
#include "platform/engine/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/engine/DataDirectory.h"
#include "platform/engine/Files.h"

namespace engine {
namespace {

constexpr const char* kLockFileName = "missiondrive.lock";

DataDirectoryLock::Attempt Unavailable(std::string error) {
  DataDirectoryLock::Attempt attempt;
  attempt.outcome = DataDirectoryLock::Outcome::Unavailable;
  attempt.error = std::move(error);
  return attempt;
}

// Locks fd without waiting: 0, EWOULDBLOCK when another open file holds it, or the error.
int LockExclusively(int fd) {
  // A signal may interrupt the call without deciding anything, so EINTR tries again; other errors
  // go back to the caller.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

}  // namespace

DataDirectoryLock::Attempt DataDirectoryLock::Take() {
  // Must come first: open can create the lock file but not the directories above it.
  const FileStatus directory = EnsureDataDirectory();
  if (!directory.Ok()) {
    return Unavailable(directory.error);
  }
  const std::filesystem::path dir = DataDirectoryPath();
  const std::filesystem::path path = dir / kLockFileName;
  // Read-only suffices for flock; O_NOFOLLOW and O_NONBLOCK keep a link or a FIFO planted at the
  // path from redirecting or hanging the open.
  const int fd =
      ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    return Unavailable("cannot open " + path.string() + ": " + std::strerror(errno));
  }
  struct stat info {};
  // Asks the open descriptor, not the path, so the file checked is the one that gets locked.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Unavailable("cannot lock " + path.string() + ": not a regular file");
  }
  // The error is kept in err because the close below may overwrite errno.
  const int err = LockExclusively(fd);
  if (err != 0) {
    ::close(fd);
    Attempt attempt;
    attempt.outcome = err == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unavailable;
    attempt.error = "cannot lock " + path.string() + ": " + std::strerror(err);
    return attempt;
  }
  Attempt attempt;
  attempt.outcome = Outcome::Taken;
  // The constructor is private, so optional cannot call it; the lock is built here and moved in.
  attempt.lock.emplace(DataDirectoryLock(dir, fd));
  return attempt;
}

DataDirectoryLock::DataDirectoryLock(std::filesystem::path directory, int fd)
    : directory_(std::move(directory)), fd_(fd) {}

// Leaves -1 behind, so the moved-from object's destructor does not close the descriptor and drop
// the lock.
DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept
    : directory_(std::move(other.directory_)), fd_(std::exchange(other.fd_, -1)) {}

// Closing the descriptor releases the lock; the lock file itself stays in the directory.
DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

void DataDirectoryLock::RemoveLeftoverTemporaries() const {
  std::error_code ec;
  // An error while opening or advancing ends the sweep quietly, and a failed unlink is passed
  // over.
  for (std::filesystem::directory_iterator it(directory_, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (IsAtomicWriteTemporary(it->path().filename().string())) {
      ::unlink(it->path().c_str());
    }
  }
}

}  // namespace engine
