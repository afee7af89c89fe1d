// The wall clock: the date and time of day the player's machine shows, with its UTC offset, for
// rules that count hours between runs (the daily reward). Unlike game time and real time it is
// not a duration since the start: it is read from an injectable source, and scripts and tests
// move it on or set it as a player moving the machine's clock would. Main thread only.
#pragma once

#include "platform/engine/Time.h"
#include "platform/engine/WallTime.h"

namespace engine {

class WallClockSource {
 public:
  virtual ~WallClockSource() = default;
  virtual WallTime Now() const = 0;
};

// The machine's clock and its time zone's offset at the moment read, for window runs: a
// machine that slept, or a clock that was put right, counts as it does for the player.
class SystemWallClock final : public WallClockSource {
 public:
  WallTime Now() const override;
};

// The machine's date and time when it is made, moved on by a real-time clock's seconds since:
// a headless run's wall clock follows its frames and nothing else, so runs repeat exactly in
// the hours that pass.
class RunWallClock final : public WallClockSource {
 public:
  RunWallClock(const Clock& realTime, const WallTime& start);
  WallTime Now() const override;

 private:
  const Clock& realTime_;
  WallTime start_;
  RealSeconds realStart_;
};

// The engine's wall clock: its source's reading, moved by what Advance and Set did since.
class WallClock {
 public:
  // The source must outlive the clock.
  explicit WallClock(const WallClockSource& source) : source_(&source) {}

  // Reads from another source from now on; the moves made so far are dropped. For the host,
  // before the first frame.
  void UseSource(const WallClockSource& source);

  WallTime Now() const;
  // Moves the clock by the hours (negative: back). False, changing nothing, when the hours are
  // not finite or the result would leave the years the text form holds.
  bool Advance(double hours);
  // The clock reads `time` now (its offset too) and runs on from there. False, changing
  // nothing, when `time` lies outside the years of the text form.
  bool Set(const WallTime& time);

 private:
  const WallClockSource* source_;
  double shiftSeconds_ = 0.0;
  bool offsetSet_ = false;
  int offsetMinutes_ = 0;
};

}  // namespace engine
