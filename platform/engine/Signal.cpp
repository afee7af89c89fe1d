/*
 * Keeps handlers in a vector under rising ids that are not reused, so an old id cannot remove a
 * newer handler.
 */
#include "platform/engine/Signal.h"

#include <algorithm>

namespace engine {

Signal::Id Signal::Subscribe(std::function<void()> handler) {
  const Id id = nextId_++;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void Signal::Unsubscribe(Id id) {
  std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
}

// Walks a copy but checks the live list before each call; the copy also keeps a handler alive
// while it unsubscribes itself.
void Signal::Raise() const {
  // A copy: the handlers may change the list while they run.
  const auto handlers = handlers_;
  for (const auto& [id, handler] : handlers) {
    if (IsSubscribed(id)) {
      handler();
    }
  }
}

bool Signal::IsSubscribed(Id id) const {
  return std::any_of(handlers_.begin(), handlers_.end(),
                     [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
