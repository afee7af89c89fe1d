// A code event without arguments: handlers raised in the order they subscribed. A handler may
// subscribe or unsubscribe any handler, itself included, while the signal is raised: one
// unsubscribed during a raise is not called after that, one subscribed during it waits for the
// next raise. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Signal {
 public:
  using Id = std::uint64_t;

  // The id to unsubscribe with; never 0.
  Id Subscribe(std::function<void()> handler);
  // Unknown ids (0, or one already gone) are ignored.
  void Unsubscribe(Id id);
  void Raise() const;
  std::size_t HandlerCount() const { return handlers_.size(); }

 private:
  bool IsSubscribed(Id id) const;

  std::vector<std::pair<Id, std::function<void()>>> handlers_;
  Id nextId_ = 1;
};

}  // namespace engine
