#include "platform/engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>

namespace engine {
namespace {

constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::string_view kTempSuffixTemplate = "XXXXXX";  // mkostemp's letters and digits

bool IsAsciiLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Describe(std::string_view action, const std::filesystem::path& path, int err) {
  return std::string(action) + " " + path.string() + ": " + std::strerror(err);
}

// Writes all bytes, continuing after short writes and interrupted calls.
int WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (n == 0) {
      return EIO;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return errno;
  }
  const int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

// The replacement takes the permission bits of the file it replaces, so a save the player made
// read-only stays read-only; a new file keeps mkostemp's 0600. A symbolic link at the path is
// replaced, never followed, so its bits are not copied.
int KeepModeOf(const std::filesystem::path& path, int fd) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return 0;
  }
  const mode_t mode = info.st_mode & 07777;
  if (mode == (S_IRUSR | S_IWUSR)) {
    return 0;
  }
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
  return buffer;
}

}  // namespace

FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileRead result;
  // O_NONBLOCK: a FIFO at the path must not hang the game; it is refused below as not regular.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // ENOTDIR: a plain file stands where a parent directory should be, so this file is missing.
    result.outcome =
        (errno == ENOENT || errno == ENOTDIR) ? ReadOutcome::Missing : ReadOutcome::Failed;
    if (result.outcome == ReadOutcome::Failed) {
      result.error = Describe("cannot open", path, errno);
    }
    return result;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.error = "cannot read " + path.string() + ": not a regular file";
    ::close(fd);
    return result;
  }
  if (static_cast<std::size_t>(info.st_size) > maxBytes) {
    result.outcome = ReadOutcome::TooLarge;
    result.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return result;
  }
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      // The file may have grown since fstat; read on to stay within the cap.
      if (bytes.size() > maxBytes) {
        break;
      }
      bytes.resize(bytes.size() + 4096);
    }
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      result.error = Describe("cannot read", path, errno);
      ::close(fd);
      return result;
    }
    if (n == 0) {
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(done);
  if (bytes.size() > maxBytes) {
    result.outcome = ReadOutcome::TooLarge;
    result.error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
    return result;
  }
  result.outcome = ReadOutcome::Read;
  result.bytes = std::move(bytes);
  return result;
}

FileStatus WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  std::string temp = path.string();
  temp += kTempMarker;
  temp += kTempSuffixTemplate;
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    return {Describe("cannot create a temporary file for", path, errno)};
  }
  int err = WriteAll(fd, bytes);
  if (err == 0) {
    err = KeepModeOf(path, fd);
  }
  if (err == 0 && ::fsync(fd) != 0) {
    err = errno;
  }
  if (::close(fd) != 0 && err == 0) {
    err = errno;
  }
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
  }
  if (err != 0) {
    ::unlink(temp.c_str());
    return {Describe("cannot write", path, err)};
  }
  // The new file is complete and in place; a failed directory sync only weakens durability.
  err = SyncDirectory(dir);
  if (err != 0) {
    return {Describe("cannot sync the directory of", path, err)};
  }
  return {};
}

FileStatus DeleteFileIfExists(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    return {Describe("cannot delete", path, errno)};
  }
  return {};
}

bool FileExists(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool IsAtomicWriteTemporary(std::string_view fileName) {
  constexpr std::size_t kSuffixLength = kTempSuffixTemplate.size();
  constexpr std::size_t kTailLength = kTempMarker.size() + kSuffixLength;
  if (fileName.size() <= kTailLength ||
      fileName.substr(fileName.size() - kTailLength, kTempMarker.size()) != kTempMarker) {
    return false;
  }
  const std::string_view suffix = fileName.substr(fileName.size() - kSuffixLength);
  return std::all_of(suffix.begin(), suffix.end(), IsAsciiLetterOrDigit);
}

FileStatus SetAside(const std::filesystem::path& path, std::string_view why,
                    std::filesystem::path& movedTo) {
  const std::string base = path.string() + "." + std::string(why) + "-" + UtcStamp();
  std::string candidate = base;
  for (int n = 2; FileExists(candidate); ++n) {
    candidate = base + "-" + std::to_string(n);
  }
  if (::rename(path.c_str(), candidate.c_str()) != 0) {
    return {Describe("cannot set aside", path, errno)};
  }
  movedTo = candidate;
  return {};
}

}  // namespace engine
