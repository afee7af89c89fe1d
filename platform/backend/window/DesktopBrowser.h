// Opens web addresses with the desktop's handler: runs xdg-open with the address as its one
// argument, without a shell, so no character of the address is ever interpreted. Main thread;
// children that have finished are reaped on every Reap call, the rest when the game exits, and
// an address the handler could not open is handed to the failure handler.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace backend {

class DesktopBrowser {
 public:
  // Called with an address the program could not open: it could not be started, or it ended
  // with a failure (xdg-open does when no browser is set up), reported at the Reap that sees it.
  using FailureHandler = std::function<void(const std::string& url)>;

  explicit DesktopBrowser(std::string program = "xdg-open") : program_(std::move(program)) {}

  void SetFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }
  // Starts the program on the address; false, with an error line, when it cannot be started.
  bool Open(const std::string& url);
  // Collects the children that have exited, reporting each that failed with a warning line;
  // returns how many still run.
  std::size_t Reap();

 private:
  struct Child {
    pid_t pid = 0;
    std::string url;
  };

  void Fail(const std::string& url);

  std::string program_;
  std::vector<Child> children_;
  FailureHandler onFailure_;
};

}  // namespace backend
