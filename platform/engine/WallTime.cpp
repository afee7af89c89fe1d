/*
 * Converts between instants and ISO 8601 text with its own calendar arithmetic, without the C
 * library's time zone state. Formatting turns the instant into local seconds, splits them into a
 * day number and a second of the day, and turns the day into a date. Parsing goes the other way:
 * it checks each field, counts the days and takes the offset off again.
 */
#include "platform/engine/WallTime.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

struct CivilDate {
  std::int64_t year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
};

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(const CivilDate& date) {
  // Years are counted from March, which puts the leap day last, so January and February belong to
  // the year before.
  const std::int64_t year = date.month <= 2 ? date.year - 1 : date.year;
  // Division truncates towards zero, so negative years are moved down first: year -1 falls in era
  // -1, not 0.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear =
      (153 * (date.month > 2 ? date.month - 3 : date.month + 9) + 2) / 5 + date.day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01 the year is 1969, era 4, year of era 369 and day of year 306; that makes 584388
  // + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365. On the era's last day, 146096, this gives
  // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
  CivilDate date;
  date.day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
  // Month 0 is March here, so 9 is December and 10 and 11 wrap to January and February, which
  // belong to the next calendar year.
  date.month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
  date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

bool IsLeapYear(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(std::int64_t year, int month) {
  constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Whole local seconds since 1970-01-01T00:00:00 local, the fraction dropped towards the past.
std::int64_t LocalSeconds(const WallTime& time) {
  // A plain cast would round -0.5 up to 0; floor gives -1.
  return static_cast<std::int64_t>(std::floor(time.utcSeconds)) +
         static_cast<std::int64_t>(time.utcOffsetMinutes) * 60;
}

// Reads exactly `width` decimal digits at `at`, moving past them.
bool ReadDigits(std::string_view text, std::size_t& at, std::size_t width, int& out) {
  if (text.size() < at + width) {
    return false;
  }
  out = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') {
      return false;
    }
    out = out * 10 + (c - '0');
  }
  // The position moves only on success, though `out` may already hold part of a number after a
  // failure.
  at += width;
  return true;
}

bool ReadChar(std::string_view text, std::size_t& at, char expected) {
  if (at >= text.size() || text[at] != expected) {
    return false;
  }
  ++at;
  return true;
}

// "Z", "+HH:MM" or "-HH:MM" to the end of the text.
std::optional<int> ReadOffset(std::string_view text, std::size_t at) {
  if (ReadChar(text, at, 'Z')) {
    return at == text.size() ? std::optional<int>(0) : std::nullopt;
  }
  // Noted before ReadChar steps past the sign.
  const bool west = at < text.size() && text[at] == '-';
  int hours = 0;
  int minutes = 0;
  if (!(ReadChar(text, at, '+') || ReadChar(text, at, '-')) || !ReadDigits(text, at, 2, hours) ||
      !ReadChar(text, at, ':') || !ReadDigits(text, at, 2, minutes) || at != text.size() ||
      minutes > 59) {
    return std::nullopt;
  }
  const int offset = hours * 60 + minutes;
  if (offset > WallTime::kMaxOffsetMinutes) {
    return std::nullopt;
  }
  // The sign covers hours and minutes together, so "-00:30" gives -30 although its hours are zero.
  return west ? -offset : offset;
}

}  // namespace

WallTime WallTime::Plus(double hours) const {
  return {utcSeconds + hours * 3600.0, utcOffsetMinutes};
}

double WallTime::HoursSince(const WallTime& earlier) const {
  return (utcSeconds - earlier.utcSeconds) / 3600.0;
}

bool WallTime::InTextRange() const {
  if (!std::isfinite(utcSeconds)) {
    return false;
  }
  const double first = static_cast<double>(DaysFromCivil({kFirstYear, 1, 1}) * kSecondsPerDay);
  const double end = static_cast<double>(DaysFromCivil({kLastYear + 1, 1, 1}) * kSecondsPerDay);
  // Local time is what gets written, so an instant just inside the range in UTC can fall outside
  // it through its offset.
  const double local = utcSeconds + utcOffsetMinutes * 60.0;
  return local >= first && local < end;
}

std::string FormatIso8601(const WallTime& time) {
  const std::int64_t local = LocalSeconds(time);
  // Rounds down before 1970 as well: local second -1 gives day -1 and second 86399, which is
  // 23:59:59 on 1969-12-31.
  const std::int64_t days =
      local >= 0 ? local / kSecondsPerDay : -((-local - 1) / kSecondsPerDay) - 1;
  const std::int64_t secondOfDay = local - days * kSecondsPerDay;
  const CivilDate date = CivilFromDays(days);
  // The sign is written separately, so the division and remainder need a positive value: -330
  // becomes "-05:30".
  const int offset = time.utcOffsetMinutes < 0 ? -time.utcOffsetMinutes : time.utcOffsetMinutes;
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%04lld-%02d-%02dT%02d:%02d:%02d%c%02d:%02d",
                static_cast<long long>(date.year), date.month, date.day,
                static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                static_cast<int>(secondOfDay % 60), time.utcOffsetMinutes < 0 ? '-' : '+',
                offset / 60, offset % 60);
  return text.data();
}

std::optional<WallTime> ParseIso8601(std::string_view text) {
  std::size_t at = 0;
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  if (!ReadDigits(text, at, 4, year) || !ReadChar(text, at, '-') ||
      !ReadDigits(text, at, 2, month) || !ReadChar(text, at, '-') ||
      !ReadDigits(text, at, 2, day) || !ReadChar(text, at, 'T') || !ReadDigits(text, at, 2, hour) ||
      !ReadChar(text, at, ':') || !ReadDigits(text, at, 2, minute) || !ReadChar(text, at, ':') ||
      !ReadDigits(text, at, 2, second)) {
    return std::nullopt;
  }
  // The month is checked before DaysInMonth uses it as a table index. Four digits cannot exceed
  // 9999, so the year needs only a lower bound.
  if (year < WallTime::kFirstYear || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  const std::optional<int> offset = ReadOffset(text, at);
  if (!offset) {
    return std::nullopt;
  }
  const std::int64_t local =
      DaysFromCivil({year, month, day}) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
  // Local time is UTC plus the offset, so 09:30 at +01:00 is stored as 08:30 UTC.
  return WallTime{static_cast<double>(local - static_cast<std::int64_t>(*offset) * 60), *offset};
}

}  // namespace engine
