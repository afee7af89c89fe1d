// A moment on the wall clock: an instant and the UTC offset of the local time it was read in.
// Its text form is ISO 8601 with the offset, to the second ("2026-03-01T09:30:00+01:00"): the
// same in every locale and time zone, and read back to the same instant wherever it is read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WallTime {
  // Years the text form can hold; a moment outside them has no text.
  static constexpr int kFirstYear = 1;
  static constexpr int kLastYear = 9999;
  // Real offsets lie within -12:00 and +14:00; the form takes what ISO 8601 can write.
  static constexpr int kMaxOffsetMinutes = 18 * 60;

  double utcSeconds = 0.0;   // since 1970-01-01T00:00:00Z; fractions kept
  int utcOffsetMinutes = 0;  // local time is UTC plus this

  // The same instant, moved by the hours (negative: back); the offset stays.
  WallTime Plus(double hours) const;
  // Fractional hours from `earlier` to this instant; negative when `earlier` is later.
  double HoursSince(const WallTime& earlier) const;
  // Within the years of the text form, in its local time.
  bool InTextRange() const;
};

// Local date and time with the offset, the seconds' fraction dropped. Precondition:
// InTextRange().
std::string FormatIso8601(const WallTime& time);

// Reads "YYYY-MM-DDTHH:MM:SS" followed by "Z" or an offset "+HH:MM" / "-HH:MM", and nothing
// else: no other separators, no fractions, no week or ordinal dates. nullopt for anything
// else, a date that does not exist (February 30th) or an offset beyond 18 hours.
std::optional<WallTime> ParseIso8601(std::string_view text);

}  // namespace engine
