// Whole-file read, atomic replace and delete. Every persistent write of the game goes through
// WriteFileAtomic, so a crash at any moment leaves either the old or the new complete file.
// Synchronous, main thread only. No function throws; failures come back as a status.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Empty error means success; otherwise a one-line description naming the path and the cause.
struct FileStatus {
  std::string error;

  bool Ok() const { return error.empty(); }
};

enum class ReadOutcome { Read, Missing, TooLarge, Failed };

struct FileRead {
  ReadOutcome outcome = ReadOutcome::Failed;
  std::string bytes;  // the whole file when outcome is Read
  std::string error;  // set for TooLarge and Failed
};

// Reads the whole file. A file larger than maxBytes is not read (TooLarge).
FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

// Replaces the file with bytes: writes a temporary file in the same directory (every write
// checked, short writes continued), fsyncs and closes it, renames it over path and fsyncs the
// directory. The new file keeps the permission bits of the regular file it replaces (0600 when
// there is none). On any failure the temporary file is removed and the existing file is
// untouched.
FileStatus WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Deletes the file; a missing file is not an error.
FileStatus DeleteFileIfExists(const std::filesystem::path& path);

bool FileExists(const std::filesystem::path& path);

// Whether fileName has the form of WriteFileAtomic's temporary files: the name of the file being
// replaced followed by ".tmp-" and six letters or digits. Removing them is the data directory
// owner's job (DataDirectoryLock): another process's temporary may be a write in progress.
bool IsAtomicWriteTemporary(std::string_view fileName);

// Renames a file aside, beside it, to the file's name followed by "." and why ("corrupt" for a
// file that cannot be read, "edited" for one that fails its check), "-" and a time stamp (and,
// when needed, a counter that keeps earlier copies). On success movedTo holds the new path.
FileStatus SetAside(const std::filesystem::path& path, std::string_view why,
                    std::filesystem::path& movedTo);

}  // namespace engine
