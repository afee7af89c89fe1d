/*
 * Starts the program with its standard output on a pipe, reads that pipe to its end, then collects
 * the exit status and resource usage with wait4. A failed pipe or spawn leaves the result at its
 * defaults, so exitCode stays -1.
 */
#include "bench/support/ChildRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace {

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

}  // namespace

ChildRun RunChild(std::vector<std::string> arguments, const std::filesystem::path& folder) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  // The pointers refer to the strings in arguments, which live until this call returns; the null
  // ends the list as posix_spawn requires.
  argv.push_back(nullptr);
  int output[2];
  if (pipe(output) != 0) {
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  const auto since = [start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  pid_t child = 0;
  const bool spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end, or the read loop below would never see end of file.
  close(output[1]);
  if (spawned) {
    char buffer[4096];
    bool first = true;
    // Output is discarded but must be drained, since a child writing to a full pipe would block.
    // Only the first successful read sets the first-output time.
    while (read(output[0], buffer, sizeof buffer) > 0) {
      if (first) {
        run.firstOutputSeconds = since();
        first = false;
      }
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.seconds = since();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    // Linux reports ru_maxrss in kilobytes: 51200 becomes 50.0.
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }
  close(output[0]);
  return run;
}
