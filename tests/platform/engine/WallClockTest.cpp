// The engine's wall clock: its source's reading moved by what the host did. By default it
// follows the engine's real-time clock from the machine's date and time at the start, so a run
// without a window counts the hours of its frames and nothing else; moves and settings stay
// within the years the clock can write, and a refused one changes nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/WallClock.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/ManualWallClock.h"

namespace {

using engine::WallTime;

const WallTime kMorning = *engine::ParseIso8601("2026-03-01T09:30:00+01:00");

TEST(WallClockTest, ByDefaultItMovesWithTheEnginesRealTimeAndNothingElse) {
  EngineFixture fixture;
  engine::WallClock& clock = fixture.Engine().Wall();
  const WallTime start = clock.Now();
  const WallTime machine = engine::SystemWallClock().Now();
  EXPECT_NEAR(start.utcSeconds, machine.utcSeconds, 60.0) << "starts at the machine's time";
  EXPECT_EQ(start.utcOffsetMinutes, machine.utcOffsetMinutes);

  fixture.Engine().Time().SetTimeScale(0.0);
  fixture.Frames(90);
  EXPECT_NEAR(clock.Now().utcSeconds - start.utcSeconds, 1.5, 1e-6)
      << "real time, whatever the game clock";
}

TEST(WallClockTest, AdvanceAndSetMoveWhatItReadsAndItRunsOnFromThere) {
  ManualWallClock source(kMorning);
  EngineFixture fixture;
  engine::WallClock& clock = fixture.Engine().Wall();
  clock.UseSource(source);
  EXPECT_EQ(engine::FormatIso8601(clock.Now()), "2026-03-01T09:30:00+01:00");

  ASSERT_TRUE(clock.Advance(20.0));
  EXPECT_EQ(engine::FormatIso8601(clock.Now()), "2026-03-02T05:30:00+01:00");
  ASSERT_TRUE(clock.Advance(-1.5));
  EXPECT_EQ(engine::FormatIso8601(clock.Now()), "2026-03-02T04:00:00+01:00");

  ASSERT_TRUE(clock.Set(*engine::ParseIso8601("2030-07-14T23:00:00-04:00")));
  EXPECT_EQ(engine::FormatIso8601(clock.Now()), "2030-07-14T23:00:00-04:00") << "its offset too";
  source.Advance(0.5);
  EXPECT_EQ(engine::FormatIso8601(clock.Now()), "2030-07-14T23:30:00-04:00")
      << "runs on with its source";

  clock.UseSource(source);
  EXPECT_EQ(engine::FormatIso8601(clock.Now()), "2026-03-01T10:00:00+01:00")
      << "a new source drops the moves";
}

TEST(WallClockTest, AMoveOrSettingOutsideTheYearsItCanWriteIsRefusedAndChangesNothing) {
  ManualWallClock source(kMorning);
  EngineFixture fixture;
  engine::WallClock& clock = fixture.Engine().Wall();
  clock.UseSource(source);
  for (const double hours : {1e12, -1e12, std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    SCOPED_TRACE(hours);
    EXPECT_FALSE(clock.Advance(hours));
    EXPECT_EQ(engine::FormatIso8601(clock.Now()), "2026-03-01T09:30:00+01:00");
  }
  EXPECT_FALSE(clock.Set({253402300800.0, 0}));
  EXPECT_EQ(engine::FormatIso8601(clock.Now()), "2026-03-01T09:30:00+01:00");
  EXPECT_TRUE(clock.Advance(24.0 * 365.0 * 7000.0)) << "far ahead, within the year 9999";
}

}  // namespace
