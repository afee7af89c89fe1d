// The direction arrow: switched off, it disappears 6 seconds of real time later, whatever the
// game clock does meanwhile.
#include <gtest/gtest.h>

#include "gameplay/OFFArrow.h"
#include "tests/gameplay/LevelTestKit.h"

namespace {

using OFFArrowTest = LevelTest;

TEST_F(OFFArrowTest, ItDisappearsSixRealSecondsLaterAlsoOverAFrozenClock) {
  for (const double timeScale : {1.0, 0.0}) {
    SCOPED_TRACE(timeScale);
    engine::SceneObject& object = Object("Arrow");
    auto& arrow = object.AddComponent<OFFArrow>();
    fixture.Frame();
    Engine().Time().SetTimeScale(timeScale);
    arrow.Offarrow();
    Wait(5.9);
    EXPECT_TRUE(object.ActiveSelf());
    Wait(0.15);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(arrow.running) << "only the rays mark an arrow";
    Engine().Remove(object);
  }
}

}  // namespace
