// Timed continuations: delayed calls, repeating calls and routines, each tied to an owner (the
// component that started it) so that everything of an owner can be stopped at once.
// The engine runs due calls and routines once per frame after the frame hooks, in the order
// they were started, and end-of-frame routines after that. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"

namespace engine {

using RoutineId = std::uint64_t;
using CallId = std::uint64_t;

class Scheduler {
 public:
  explicit Scheduler(const GameTime& time);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait. Returns 0 when it finished without waiting.
  RoutineId Start(const void* owner, Routine routine);
  bool IsRunning(RoutineId id) const;
  // Safe from inside the routine itself: it is destroyed once it next suspends.
  void Stop(RoutineId id);
  void StopRoutines(const void* owner);

  // Runs fn once after the delay (game time or real time).
  CallId After(const void* owner, GameSeconds delay, std::function<void()> fn);
  CallId After(const void* owner, RealSeconds delay, std::function<void()> fn);
  // Runs fn after firstDelay and then every interval of game time.
  CallId Every(const void* owner, GameSeconds firstDelay, GameSeconds interval,
               std::function<void()> fn);
  void Cancel(CallId id);
  void CancelCalls(const void* owner);
  bool HasCalls(const void* owner) const;

  // Everything of the owner: its routines and its calls.
  void StopAll(const void* owner);

  // Engine hooks of the frame loop.
  void RunDue();
  void RunEndOfFrame();

 private:
  struct RoutineEntry;
  struct CallEntry;

  void Resume(RoutineEntry& entry);
  void Stamp(RoutineEntry& entry);
  bool IsDue(const RoutineEntry& entry) const;
  void Collect();

  const GameTime& time_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::vector<std::unique_ptr<CallEntry>> calls_;
  std::uint64_t nextId_ = 1;
  bool inEndOfFrame_ = false;
};

}  // namespace engine
