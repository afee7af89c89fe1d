// The wall clock's text form: ISO 8601 with the UTC offset, to the second, written and read the
// same in every time zone, and nothing else read (the forms of a device's culture, impossible
// dates, offsets no clock has).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/WallTime.h"

namespace {

using engine::FormatIso8601;
using engine::ParseIso8601;
using engine::WallTime;

TEST(WallTimeTest, TheTextNamesTheLocalTimeWithItsOffsetAndReadsBackToTheSameInstant) {
  struct Case {
    double utcSeconds;
    int offsetMinutes;
    const char* text;
  };
  const Case cases[] = {
      {0.0, 0, "1970-01-01T00:00:00+00:00"},
      {1772353800.0, 60, "2026-03-01T09:30:00+01:00"},
      {1772353800.0, -330, "2026-03-01T03:00:00-05:30"},
      {1772353800.0, 14 * 60, "2026-03-01T22:30:00+14:00"},
      {951782400.0, 0, "2000-02-29T00:00:00+00:00"},     // a leap day of a 400th year
      {-1.0, 0, "1969-12-31T23:59:59+00:00"},            // before 1970
      {-62135596800.0, 0, "0001-01-01T00:00:00+00:00"},  // the first moment written
      {253402300799.0, 0, "9999-12-31T23:59:59+00:00"},  // the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const WallTime time{c.utcSeconds, c.offsetMinutes};
    EXPECT_TRUE(time.InTextRange());
    EXPECT_EQ(FormatIso8601(time), c.text);
    const auto read = ParseIso8601(c.text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->utcSeconds, c.utcSeconds);
    EXPECT_EQ(read->utcOffsetMinutes, c.offsetMinutes);
  }
  EXPECT_EQ(FormatIso8601({1772353800.75, 60}), "2026-03-01T09:30:00+01:00") << "fraction dropped";
  EXPECT_EQ(FormatIso8601({-0.25, 0}), "1969-12-31T23:59:59+00:00") << "towards the past";
  EXPECT_EQ(ParseIso8601("2026-03-01T08:30:00Z")->utcSeconds, 1772353800.0);
  EXPECT_EQ(ParseIso8601("2026-03-01T08:30:00Z")->HoursSince(*ParseIso8601("2026-02-28T12:30:00Z")),
            20.0);
}

TEST(WallTimeTest, AnythingButTheOneFormIsNotRead) {
  for (const char* text : {
           "",
           "garbage",
           "3/1/2026 9:30:00 AM",          // a culture's general date and long time
           "01.03.2026 09:30:00",          // another culture's
           "2026-03-01 09:30:00+01:00",    // a space for the T
           "2026-03-01T09:30:00",          // no offset
           "2026-03-01T09:30+01:00",       // no seconds
           "2026-03-01T09:30:00.5+01:00",  // a fraction
           "2026-03-01T09:30:00+0100",     // an offset without its colon
           "2026-03-01T09:30:00+01:00 ",   // trailing text
           " 2026-03-01T09:30:00+01:00",
           "2026-02-29T00:00:00Z",  // not a leap year
           "1900-02-29T00:00:00Z",  // nor a 100th
           "2026-04-31T00:00:00Z",
           "2026-13-01T00:00:00Z",
           "2026-00-10T00:00:00Z",
           "2026-03-00T00:00:00Z",
           "2026-03-01T24:00:00Z",
           "2026-03-01T23:60:00Z",
           "2026-03-01T23:59:60Z",  // no leap seconds
           "0000-01-01T00:00:00Z",
           "2026-03-01T09:30:00+18:01",
           "2026-03-01T09:30:00+01:60",
           "+2026-03-01T09:30:00Z",
           "2026-03-01T09:30:00z",
       }) {
    EXPECT_FALSE(ParseIso8601(text).has_value()) << text;
  }
  EXPECT_TRUE(ParseIso8601("2024-02-29T00:00:00-18:00").has_value());
}

TEST(WallTimeTest, OnlyTheYearsOfTheTextFormHaveText) {
  EXPECT_FALSE((WallTime{253402300800.0, 0}).InTextRange()) << "the year 10000";
  EXPECT_FALSE((WallTime{253402300799.0, 1}).InTextRange()) << "10000 in its local time";
  EXPECT_FALSE((WallTime{-62135596801.0, 0}).InTextRange());
  EXPECT_FALSE((WallTime{HUGE_VAL, 0}).InTextRange());
}

}  // namespace
