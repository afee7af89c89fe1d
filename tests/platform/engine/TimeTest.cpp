// The game clock's hold: game time stands still while held, whatever scale the game sets, and
// the game's own scale applies again once the hold ends.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "tests/fixtures/EngineFixture.h"

namespace {

TEST(TimeTest, AHeldClockStandsStillAndGivesBackTheGamesOwnScale) {
  struct Case {
    const char* name;
    double before;  // the game's scale when the hold starts
    double during;  // what the game sets while held; negative: nothing
    double after;   // the scale once released
  };
  const Case cases[] = {
      {"running", 1.0, -1.0, 1.0},
      {"paused by the game", 0.0, -1.0, 0.0},
      {"slowed", 0.5, -1.0, 0.5},
      {"set running while held (a new screen starts)", 0.0, 1.0, 1.0},
      {"paused while held", 1.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture fixture;
    engine::GameTime& time = fixture.Engine().Time();
    time.SetTimeScale(c.before);
    fixture.Frame();
    time.SetHeld(true);
    if (c.during >= 0.0) {
      time.SetTimeScale(c.during);
    }
    EXPECT_EQ(time.TimeScale(), 0.0);
    const engine::GameSeconds heldAt = time.Now();
    fixture.Frames(120);
    EXPECT_EQ(time.Now(), heldAt) << "no game time passes while held";

    time.SetHeld(false);
    EXPECT_EQ(time.TimeScale(), c.after);
    fixture.Frames(60);
    EXPECT_NEAR(time.Now().value - heldAt.value, c.after, 1e-9);
  }
}

}  // namespace
