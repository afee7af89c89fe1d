// Routines and timed calls on game time and real time, driven by a hand-advanced clock.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/Probe.h"

namespace {

using engine::GameSeconds;
using engine::RealSeconds;

// The wait is taken by value, so the coroutine keeps its own copy after the caller's is gone. The
// probe is only pointed to and must live for as long as the routine can resume. NextFrame falls to
// the default branch.
engine::Routine WaitThenBump(Probe* probe, engine::RoutineWait wait) {
  switch (wait.kind) {
    case engine::WaitKind::GameTime:
      co_await engine::WaitForSeconds(GameSeconds{wait.seconds});
      break;
    case engine::WaitKind::RealTime:
      co_await engine::WaitForRealSeconds(RealSeconds{wait.seconds});
      break;
    case engine::WaitKind::EndOfFrame:
      co_await engine::EndOfFrame{};
      break;
    default:
      co_await engine::NextFrame{};
      break;
  }
  probe->Bump();
}

// Has no end of its own and runs until it is stopped. The bump comes before the wait, so starting
// it already counts one.
engine::Routine CountFrames(Probe* probe) {
  for (;;) {
    probe->Bump();
    co_await engine::NextFrame{};
  }
}

// Stopping does not cut off the running step: it goes on to its next wait and is not resumed from
// there. The count therefore ends at 2, and the last bump is not reached.
engine::Routine StopsItself(Probe* probe, engine::Engine* engine) {
  probe->Bump();
  co_await engine::NextFrame{};
  probe->Bump();
  engine->Timers().StopRoutines(probe);
  co_await engine::NextFrame{};
  probe->Bump();
}

class SchedulerTest : public ::testing::Test {
 protected:
  SchedulerTest() {
    fixture.Registry().Register(Probe::StaticType());
    probe = &fixture.Engine().CreateObject("Owner").AddComponent<Probe>();
  }

  // Frames until the probe's count reaches the value; the number of frames it took.
  int FramesUntil(int count, int limit = 1000) {
    // Frames are counted from 1, so a result of 1 means the very next frame; -1 means the limit
    // ran out first.
    for (int frames = 1; frames <= limit; ++frames) {
      fixture.Frame();
      if (probe->count >= count) {
        return frames;
      }
    }
    return -1;
  }

  EngineFixture fixture;
  Probe* probe = nullptr;
};

TEST_F(SchedulerTest, WaitsEndAfterTheirTimeAndNeverInTheFrameTheyBegan) {
  struct Case {
    engine::RoutineWait wait;
    double timeScale;
    int frames;  // -1: never within the limit
  };
  // The expected numbers follow from a clock that moves 1/60 s a frame: 3 s is 180 frames, or 360
  // when game time runs at half speed. A zero or negative wait still lasts until the next frame,
  // and real time ignores the scale.
  const Case cases[] = {
      {{engine::WaitKind::NextFrame, 0, {}}, 1.0, 1},
      {{engine::WaitKind::GameTime, 0.0, {}}, 1.0, 1},
      {{engine::WaitKind::GameTime, -2.0, {}}, 1.0, 1},
      {{engine::WaitKind::GameTime, 3.0, {}}, 1.0, 180},
      {{engine::WaitKind::GameTime, 3.0, {}}, 0.5, 360},
      {{engine::WaitKind::GameTime, 3.0, {}}, 0.0, -1},
      {{engine::WaitKind::RealTime, 3.0, {}}, 0.0, 180},
      {{engine::WaitKind::RealTime, 1.0, {}}, 2.0, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wait kind " << static_cast<int>(c.wait.kind) << " for "
                                    << c.wait.seconds << " s at time scale " << c.timeScale);
    probe->count = 0;
    fixture.Engine().Time().SetTimeScale(c.timeScale);
    fixture.Frame();  // the new time scale applies from this frame
    probe->StartRoutine(WaitThenBump(probe, c.wait));
    EXPECT_EQ(probe->count, 0);
    // The limit of 400 leaves room for the longest wait, 360 frames, and keeps the frozen case
    // short.
    EXPECT_EQ(FramesUntil(1, 400), c.frames);
    // With time frozen the routine is still waiting at this point; left alone, it would bump the
    // probe during a later case.
    fixture.Engine().Timers().StopRoutines(probe);
  }
}

TEST_F(SchedulerTest, EndOfFrameRoutinesRunAfterTheFrameHooks) {
  fixture.Frame();
  probe->StartRoutine(WaitThenBump(probe, {engine::WaitKind::EndOfFrame, 0, {}}));
  EXPECT_EQ(probe->count, 0);
  fixture.Frame();
  // One update comes from the frame before the routine started and one from the frame it waited
  // in.
  EXPECT_EQ(probe->updates, 2);
  EXPECT_EQ(probe->count, 1) << "the routine ran after the update of the same frame";
}

TEST_F(SchedulerTest, RoutinesStopWithHidingAndFromInsideThemselves) {
  fixture.Frame();
  probe->StartRoutine(CountFrames(probe));
  EXPECT_EQ(probe->count, 1) << "the first step runs at once";
  fixture.Frame();
  EXPECT_EQ(probe->count, 2);
  // Hidden and shown again with no frame between, so the stop must happen at the moment of hiding,
  // and showing does not restart the routine.
  probe->Owner().SetActive(false);
  probe->Owner().SetActive(true);
  fixture.Frames(3);
  EXPECT_EQ(probe->count, 2) << "hiding stopped the routine";

  auto& other = fixture.Engine().CreateObject("Other").AddComponent<Probe>();
  other.StartRoutine(StopsItself(&other, &fixture.Engine()));
  fixture.Frames(3);
  EXPECT_EQ(other.count, 2) << "the step after stopping itself never ran";
}

TEST_F(SchedulerTest, DelayedAndRepeatingCallsFollowTheirClocksAndCancel) {
  fixture.Frame();
  engine::Scheduler& timers = fixture.Engine().Timers();
  int once = 0;
  int real = 0;
  int repeats = 0;
  timers.After(probe, GameSeconds{1.0}, [&] { ++once; });
  timers.After(probe, RealSeconds{1.0}, [&] { ++real; });
  // The first time is the delay before the first call, the second the gap between calls, so with
  // no delay the calls fall at 0 s and 1 s of game time.
  const engine::CallId repeating =
      timers.Every(probe, GameSeconds{0.0}, GameSeconds{1.0}, [&] { ++repeats; });
  fixture.Engine().Time().SetTimeScale(0.5);
  fixture.Frames(120);  // 2 s of real time, 1 s of game time
  EXPECT_EQ(once, 1);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(repeats, 2) << "at once and after 1 s of game time";

  fixture.Engine().Time().SetTimeScale(0.0);
  // Ten seconds of real time, in which a call on the real clock would have repeated many times.
  fixture.Frames(600);
  EXPECT_EQ(repeats, 2) << "a frozen clock holds repeating calls";

  fixture.Engine().Time().SetTimeScale(1.0);
  fixture.Frames(60);
  EXPECT_EQ(repeats, 3);
  timers.Cancel(repeating);
  fixture.Frames(120);
  EXPECT_EQ(repeats, 3);
  // The two single calls have already run, so cancelling the repeating one leaves the probe with
  // none.
  EXPECT_FALSE(timers.HasCalls(probe));
}

TEST_F(SchedulerTest, RemovingTheOwnerEndsItsRoutinesAndCalls) {
  fixture.Frame();
  int calls = 0;
  probe->StartRoutine(CountFrames(probe));
  fixture.Engine().Timers().After(probe, GameSeconds{0.5}, [&] { ++calls; });
  fixture.Engine().Remove(probe->Owner());
  // One second, well past the 0.5 s at which the call was due. The routine also holds the probe's
  // pointer, so it must not resume once the owner is removed.
  fixture.Frames(60);
  EXPECT_EQ(calls, 0);
}

}  // namespace
