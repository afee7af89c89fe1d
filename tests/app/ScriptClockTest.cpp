// The script's clock commands, headless: clock advance moves the wall clock by hours, clock set
// sets it from ISO 8601 with its offset, frames move it on from there, and hours or a date the
// clock cannot take fail the run (exit code 1) with an error line, leaving the clock as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/HeadlessGame.h"
#include "platform/engine/Log.h"
#include "platform/engine/WallClock.h"
#include "tests/fixtures/HeadlessScript.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

class ScriptClockTest : public ::testing::Test {
 protected:
  int Run(const std::string& lines) { return RunHeadlessScript(game, out, lines); }
  std::string Clock() { return engine::FormatIso8601(game.Engine().Wall().Now()); }

  TempDataDir dir;
  HeadlessGame game{MD_ASSETS_DIR};
  std::ostringstream out;
};

TEST_F(ScriptClockTest, SetAndAdvanceMoveTheWallClockAndFramesRunItOn) {
  engine::ScopedLogCapture log;
  ASSERT_EQ(Run("clock set 2026-03-01T09:30:00+01:00\n"), 0);
  EXPECT_EQ(Clock(), "2026-03-01T09:30:00+01:00");
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Info, "The wall clock reads 2026-03-01T09:30:00+01:00"));
  ASSERT_EQ(Run("clock advance 20\n"), 0);
  EXPECT_EQ(Clock(), "2026-03-02T05:30:00+01:00");
  ASSERT_EQ(Run("clock advance -0.5\nwait 90\n"), 0);
  EXPECT_EQ(Clock(), "2026-03-02T05:01:30+01:00") << "a headless run's frames move it";
  ASSERT_EQ(Run("clock set 2026-03-01T08:30:00Z\n"), 0);
  EXPECT_EQ(Clock(), "2026-03-01T08:30:00+00:00");
}

TEST_F(ScriptClockTest, HoursOrADateTheClockCannotTakeFailTheRunAndChangeNothing) {
  ASSERT_EQ(Run("clock set 2026-03-01T09:30:00+01:00\n"), 0);
  for (const char* line : {
           "clock advance",
           "clock advance twenty",
           "clock advance 20h",
           "clock advance nan",
           "clock advance inf",
           "clock advance 1e12",
           "clock set",
           "clock set 2026-03-01T09:30:00",
           "clock set 2026-02-30T09:30:00+01:00",
           "clock set 3/1/2026 9:30:00 AM",
           "clock set 10000-01-01T00:00:00Z",
           "clock rewind 3",
           "clock",
       }) {
    SCOPED_TRACE(line);
    engine::ScopedLogCapture log;
    EXPECT_EQ(Run(std::string(line) + "\nquit\n"), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines().front().text.find("script line 1: clock"), std::string::npos)
        << log.Lines().front().text;
    EXPECT_EQ(Clock(), "2026-03-01T09:30:00+01:00");
  }
}

}  // namespace
