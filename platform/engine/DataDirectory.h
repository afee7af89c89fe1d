// The app-private data directory: $XDG_DATA_HOME/missiondrive, or ~/.local/share/missiondrive
// when XDG_DATA_HOME is unset, empty or not absolute. The environment is read at each call.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/engine/Files.h"

namespace engine {

std::filesystem::path DataDirectoryPath();

// A file of the data directory.
std::filesystem::path DataFilePath(std::string_view fileName);

// Creates the directory and its parents when missing. Fails when it cannot be created or a
// non-directory stands in its place.
FileStatus EnsureDataDirectory();

}  // namespace engine
