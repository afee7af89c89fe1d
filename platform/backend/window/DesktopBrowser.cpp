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
  char* const argv[] = {program.data(), address.data(), nullptr};
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    engine::LogError("Cannot open " + url + " with " + program_ + ": " + std::strerror(error));
    return false;
  }
  children_.push_back(child);
  return true;
}

std::size_t DesktopBrowser::Reap() {
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) != 0;
  });
  return children_.size();
}

}  // namespace backend
