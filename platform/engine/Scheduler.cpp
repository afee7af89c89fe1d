/*
 * Holds calls and routines in two lists in start order and runs those whose time has come. Start
 * resumes a routine at once, and Resume then stamps the wait it stopped at; RunDue and
 * RunEndOfFrame later test that stamp and resume it again. Stopping and cancelling only mark
 * entries, and Collect erases them at the end of a pass, so indexes and references stay valid
 * while callbacks run.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <variant>

namespace engine {

// Owns the coroutine frame: Resume destroys it when the routine ends, the destructor when it was
// stopped while waiting or the scheduler goes away.
struct Scheduler::RoutineEntry {
  RoutineId id = 0;
  const void* owner = nullptr;
  Routine::Handle handle;
  WaitKind kind = WaitKind::None;
  double until = 0.0;                  // absolute clock reading for time waits
  std::uint64_t suspendedInFrame = 0;  // never resumed in the frame it began waiting
  bool endOfFrameDue = false;
  bool running = false;
  bool stopped = false;

  ~RoutineEntry() {
    if (handle) {
      handle.destroy();
    }
  }
};

struct Scheduler::CallEntry {
  CallId id = 0;
  const void* owner = nullptr;
  bool realTime = false;
  double due = 0.0;
  double interval = 0.0;  // 0 for a one-off call
  std::function<void()> fn;
  bool cancelled = false;
};

Scheduler::Scheduler(const GameTime& time) : time_(time) {}

// Defined here because destroying the lists needs the complete entry types.
Scheduler::~Scheduler() = default;

RoutineId Scheduler::Start(const void* owner, Routine routine) {
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->handle = routine.Release();
  // Refers to the heap entry, not the vector slot, so it holds even if the routine starts others
  // and the vector grows.
  RoutineEntry& ref = *entry;
  routines_.push_back(std::move(entry));
  Resume(ref);
  // Resume clears the handle of a finished routine. Ids begin at 1, so 0 can mean that nothing is
  // left to stop.
  return ref.handle ? ref.id : 0;
}

void Scheduler::Resume(RoutineEntry& entry) {
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  // A routine that stopped itself is destroyed only here, once it has suspended; its frame was in
  // use until then.
  if (entry.handle.done() || entry.stopped) {
    entry.handle.destroy();
    entry.handle = {};
    entry.stopped = true;
    return;
  }
  Stamp(entry);
}

void Scheduler::Stamp(RoutineEntry& entry) {
  RoutineWait& wait = entry.handle.promise().wait;
  entry.kind = wait.kind;
  entry.suspendedInFrame = time_.FrameCount();
  // A wait begun before the end-of-frame pass is due in that pass; one begun during it must wait
  // for the next.
  entry.endOfFrameDue = wait.kind == WaitKind::EndOfFrame && !inEndOfFrame_;
  if (wait.kind == WaitKind::GameTime) {
    // Stored as a clock reading: a wait of 2 seconds begun at 10 is over at 12.
    entry.until = time_.Now().value + wait.seconds;
  } else if (wait.kind == WaitKind::RealTime) {
    entry.until = time_.RealNow().value + wait.seconds;
  }
}

bool Scheduler::IsDue(const RoutineEntry& entry) const {
  // The frame check matters because RunDue also reaches routines started during its own loop; they
  // must not resume in the same frame.
  if (entry.stopped || !entry.handle || entry.suspendedInFrame >= time_.FrameCount()) {
    return false;
  }
  switch (entry.kind) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::GameTime:
      return time_.Now().value + GameTime::kEpsilon >= entry.until;
    case WaitKind::RealTime:
      return time_.RealNow().value + GameTime::kEpsilon >= entry.until;
    case WaitKind::Until: {
      const auto& condition = entry.handle.promise().wait.condition;
      // The condition is evaluated each time the routine is tested, and an empty one counts as
      // met.
      return !condition || condition();
    }
    // These are resumed by RunEndOfFrame, not by RunDue.
    case WaitKind::EndOfFrame:
    case WaitKind::None:
      return false;
  }
  return false;
}

bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(), [id](const auto& entry) {
    return entry->id == id && !entry->stopped && entry->handle;
  });
}

void Scheduler::Stop(RoutineId id) {
  for (auto& entry : routines_) {
    if (entry->id == id) {
      entry->stopped = true;
    }
  }
}

void Scheduler::StopRoutines(const void* owner) {
  for (auto& entry : routines_) {
    if (entry->owner == owner) {
      entry->stopped = true;
    }
  }
}

CallId Scheduler::After(const void* owner, GameSeconds delay, std::function<void()> fn) {
  auto entry = std::make_unique<CallEntry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->due = time_.Now().value + delay.value;
  entry->fn = std::move(fn);
  calls_.push_back(std::move(entry));
  return calls_.back()->id;
}

CallId Scheduler::After(const void* owner, RealSeconds delay, std::function<void()> fn) {
  // Queued as a game-time call and then switched to the real clock; nothing runs in between, so
  // calls_.back() is still the new entry.
  const CallId id = After(owner, GameSeconds{0.0}, std::move(fn));
  calls_.back()->realTime = true;
  calls_.back()->due = time_.RealNow().value + delay.value;
  return id;
}

CallId Scheduler::Every(const void* owner, GameSeconds firstDelay, GameSeconds interval,
                        std::function<void()> fn) {
  const CallId id = After(owner, firstDelay, std::move(fn));
  // A zero interval would fire forever within one frame.
  calls_.back()->interval = std::max(interval.value, GameTime::kEpsilon);
  return id;
}

void Scheduler::Cancel(CallId id) {
  for (auto& entry : calls_) {
    if (entry->id == id) {
      entry->cancelled = true;
    }
  }
}

void Scheduler::CancelCalls(const void* owner) {
  for (auto& entry : calls_) {
    if (entry->owner == owner) {
      entry->cancelled = true;
    }
  }
}

bool Scheduler::HasCalls(const void* owner) const {
  return std::any_of(calls_.begin(), calls_.end(), [owner](const auto& entry) {
    return entry->owner == owner && !entry->cancelled;
  });
}

void Scheduler::StopAll(const void* owner) {
  StopRoutines(owner);
  CancelCalls(owner);
}

void Scheduler::RunDue() {
  // Indexes, not iterators: calls and routines may start more of both while they run.
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    CallEntry& call = *calls_[i];
    const double now = call.realTime ? time_.RealNow().value : time_.Now().value;
    // A repeating call catches up at most once per frame, as the countdown expects.
    if (call.cancelled || now + GameTime::kEpsilon < call.due) {
      continue;
    }
    if (call.interval > 0.0) {
      // Counts from the planned time, not from now, so lateness does not add up: due at 10 with
      // interval 1 and run at 10.3, it is next due at 11. After a long frame it runs once per
      // frame until it has caught up.
      call.due += call.interval;
    } else {
      // Marked as spent before it runs, so HasCalls asked from inside fn no longer counts it.
      call.cancelled = true;
    }
    auto fn = call.fn;  // the call may cancel itself, which must not destroy what runs
    fn();
  }
  // Routines follow the calls, so one stopped by a call in this pass is not resumed.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    if (IsDue(*routines_[i])) {
      Resume(*routines_[i]);
    }
  }
  Collect();
}

void Scheduler::RunEndOfFrame() {
  // Tells Stamp that the pass is under way; without it, a routine started in this loop that waits
  // for the end of frame would be resumed again in the same pass.
  inEndOfFrame_ = true;
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& entry = *routines_[i];
    if (!entry.stopped && entry.handle && entry.kind == WaitKind::EndOfFrame &&
        entry.endOfFrameDue) {
      entry.endOfFrameDue = false;
      Resume(entry);
    }
  }
  inEndOfFrame_ = false;
  // Routines that began waiting for the end of frame during this pass wait for the next one.
  for (auto& entry : routines_) {
    if (entry->kind == WaitKind::EndOfFrame && entry->handle && !entry->stopped) {
      entry->endOfFrameDue = true;
    }
  }
  Collect();
}

void Scheduler::Collect() {
  // An entry whose routine is executing is kept, since erasing it would destroy the frame in use.
  std::erase_if(routines_, [](const auto& entry) { return entry->stopped && !entry->running; });
  std::erase_if(calls_, [](const auto& entry) { return entry->cancelled; });
}

}  // namespace engine
