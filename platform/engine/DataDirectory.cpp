/*
 * Works out the data directory from the environment and creates it on request. The path functions
 * only build paths; nothing is created on disk until EnsureDataDirectory runs.
 */
#include "platform/engine/DataDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path BaseDataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (xdg != nullptr && xdg[0] == '/') {
    return xdg;
  }
  const char* home = std::getenv("HOME");
  // An unset or empty HOME leads to /tmp/.local/share.
  const std::filesystem::path homePath = (home != nullptr && home[0] != '\0') ? home : "/tmp";
  return homePath / ".local" / "share";
}

}  // namespace

std::filesystem::path DataDirectoryPath() {
  return BaseDataHome() / "missiondrive";
}

std::filesystem::path DataFilePath(std::string_view fileName) {
  // Pass a relative name: the path operator drops the directory when its right side is absolute.
  return DataDirectoryPath() / fileName;
}

FileStatus EnsureDataDirectory() {
  const std::filesystem::path dir = DataDirectoryPath();
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) {
    return {};
  }
  std::filesystem::create_directories(dir, ec);
  // Checks the result as well as the error, so a non-directory at the path is caught even when
  // creation reports none.
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    return {"cannot create the data directory " + dir.string() + ": " +
            (ec ? ec.message() : std::string("a file stands in its place"))};
  }
  return {};
}

}  // namespace engine
