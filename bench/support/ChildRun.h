// Runs a program as a child process in a folder and waits for it: the time to its first line on
// standard output and to its exit, its CPU time over all its threads and its peak resident
// memory. Its standard error is dropped: the game's log lines would bury the figures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ChildRun {
  int exitCode = -1;  // -1 when it could not start or did not exit by itself
  double firstOutputSeconds = 0.0;
  double seconds = 0.0;
  double cpuSeconds = 0.0;
  double peakMegabytes = 0.0;
};

// arguments[0] is the program's path.
ChildRun RunChild(std::vector<std::string> arguments, const std::filesystem::path& folder);
