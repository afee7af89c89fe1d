// Routines: C++20 coroutines that wait on game time, real time, the next frame or the end of the
// frame (co_await WaitForSeconds{GameSeconds{2}}). A routine runs at once up to its first wait
// when started; the Scheduler resumes it once its wait is over, never in the frame it started
// waiting. A routine belongs to an owner and dies with it.
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

#include "platform/engine/Time.h"

namespace engine {

enum class WaitKind { None, NextFrame, EndOfFrame, GameTime, RealTime, Until };

// What a suspended routine waits for; durations are relative until the scheduler stamps them.
struct RoutineWait {
  WaitKind kind = WaitKind::None;
  double seconds = 0.0;
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Hands the coroutine to the scheduler, which destroys it when done.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

namespace detail {
template <WaitKind Kind>
struct SimpleWait {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = {Kind, seconds, {}}; }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this long on the game clock; 0 or less ends the wait on the next frame.
struct WaitForSeconds : detail::SimpleWait<WaitKind::GameTime> {
  explicit WaitForSeconds(GameSeconds duration) : SimpleWait{duration.value} {}
};

// Waits this long in real time, whatever the time scale.
struct WaitForRealSeconds : detail::SimpleWait<WaitKind::RealTime> {
  explicit WaitForRealSeconds(RealSeconds duration) : SimpleWait{duration.value} {}
};

// Resumes in the next frame, after the frame hooks.
struct NextFrame : detail::SimpleWait<WaitKind::NextFrame> {};

// Resumes at the end of the current frame, after every hook and routine of that frame.
struct EndOfFrame : detail::SimpleWait<WaitKind::EndOfFrame> {};

// Resumes on the first frame after this one where the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = {WaitKind::Until, 0.0, condition}; }
  void await_resume() const noexcept {}
};

}  // namespace engine
