#include "platform/engine/Application.h"

#include "platform/engine/Log.h"

namespace engine {

void Application::OpenUrl(std::string_view url) {
  // The opener takes the address as a program argument; only web addresses may get there.
  if (!url.starts_with("https://") && !url.starts_with("http://")) {
    LogError("Refused to open \"" + std::string(url) + "\": not a web address");
    return;
  }
  openedUrls_.emplace_back(url);
  if (opener_) {
    opener_(openedUrls_.back());
  }
}

}  // namespace engine
