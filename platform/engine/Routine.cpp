#include "platform/engine/Routine.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // The game raises no exceptions across a frame; a routine that throws just ends.
  try {
    throw;
  } catch (const std::exception& e) {
    LogError(std::string("A routine stopped on an exception: ") + e.what());
  } catch (...) {
    LogError("A routine stopped on an exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) {
      handle_.destroy();
    }
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) {
    handle_.destroy();
  }
}

}  // namespace engine
