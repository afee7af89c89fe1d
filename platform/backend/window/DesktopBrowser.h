// Opens web addresses with the desktop's handler: runs xdg-open with the address as its one
// argument, without a shell, so no character of the address is ever interpreted. Main thread;
// children that have finished are reaped on every Reap call, the rest when the game exits.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace backend {

class DesktopBrowser {
 public:
  explicit DesktopBrowser(std::string program = "xdg-open") : program_(std::move(program)) {}

  // Starts the program on the address; false, with an error line, when it cannot be started.
  bool Open(const std::string& url);
  // Collects the children that have exited; returns how many still run.
  std::size_t Reap();

 private:
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace backend
