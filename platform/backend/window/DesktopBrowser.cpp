/*
 * Starts a child process per address and later collects the finished ones without blocking. Open
 * records each child it starts, and Reap has to be called repeatedly to notice exits and report
 * failures.
 */
#include "platform/backend/window/DesktopBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/engine/Log.h"

extern char** environ;

namespace backend {

bool DesktopBrowser::Open(const std::string& url) {
  std::string program = program_;
  std::string address = url;
  // The argument array needs writable strings, hence the local copies.
  char* const argv[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  // Returns the error number itself rather than setting errno.
  const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    engine::LogError("Cannot open " + url + " with " + program_ + ": " + std::strerror(error));
    Fail(url);
    return false;
  }
  children_.push_back({child, url});
  return true;
}

std::size_t DesktopBrowser::Reap() {
  std::vector<std::string> failed;
  std::erase_if(children_, [this, &failed](const Child& child) {
    int status = 0;
    // Zero means the child is still running, so it stays in the list.
    if (waitpid(child.pid, &status, WNOHANG) == 0) {
      return false;
    }
    // A child ended by a signal counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      engine::LogWarning(program_ + " could not open " + child.url);
      failed.push_back(child.url);
    }
    return true;
  });
  // After the sweep: a handler may open another address.
  for (const std::string& url : failed) {
    Fail(url);
  }
  return children_.size();
}

void DesktopBrowser::Fail(const std::string& url) {
  if (onFailure_) {
    onFailure_(url);
  }
}

}  // namespace backend
