/*
 * Reads the date and time from a replaceable source and lays a shift in seconds, and possibly a
 * fixed UTC offset, over each reading. The source itself is not changed, so time keeps running
 * after a move.
 */
#include "platform/engine/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

WallTime SystemWallClock::Now() const {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const double seconds = std::chrono::duration<double>(since).count();
  const std::time_t whole = static_cast<std::time_t>(std::floor(seconds));
  std::tm local{};
  // Without a readable time zone the machine's time counts as UTC.
  const long offsetSeconds = localtime_r(&whole, &local) != nullptr ? local.tm_gmtoff : 0;
  return {seconds, static_cast<int>(offsetSeconds / 60)};
}

RunWallClock::RunWallClock(const Clock& realTime, const WallTime& start)
    : realTime_(realTime), start_(start), realStart_(realTime.Now()) {}

WallTime RunWallClock::Now() const {
  return {start_.utcSeconds + (realTime_.Now().value - realStart_.value), start_.utcOffsetMinutes};
}

void WallClock::UseSource(const WallClockSource& source) {
  source_ = &source;
  // The shift was measured against the old source's reading and means nothing against another.
  shiftSeconds_ = 0.0;
  offsetSet_ = false;
}

WallTime WallClock::Now() const {
  WallTime now = source_->Now();
  now.utcSeconds += shiftSeconds_;
  if (offsetSet_) {
    now.utcOffsetMinutes = offsetMinutes_;
  }
  return now;
}

bool WallClock::Advance(double hours) {
  // The range test runs on the already shifted reading, so repeated moves cannot add up past the
  // limit.
  if (!std::isfinite(hours) || !Now().Plus(hours).InTextRange()) {
    return false;
  }
  shiftSeconds_ += hours * 3600.0;
  return true;
}

bool WallClock::Set(const WallTime& time) {
  if (!time.InTextRange()) {
    return false;
  }
  // Measured from the source, not from Now(), so it replaces earlier shifts.
  shiftSeconds_ = time.utcSeconds - source_->Now().utcSeconds;
  offsetSet_ = true;
  offsetMinutes_ = time.utcOffsetMinutes;
  return true;
}

}  // namespace engine
