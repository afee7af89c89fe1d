// The events trigger: its enable event comes enableDelay seconds of game time after each
// showing unless the object is hidden first; its disable event comes at every hiding.
#include <gtest/gtest.h>

#include "gameplay/EventsTrigger.h"
#include "tests/gameplay/LevelTestKit.h"

namespace {

class EventsTriggerTest : public LevelTest {
 protected:
  // A trigger with the default delay, created hidden.
  EventsTrigger& Trigger() {
    engine::SceneObject& object = Object("Delayed");
    object.SetActive(false);
    auto& trigger = object.AddComponent<EventsTrigger>();
    trigger.enableEvent.AddAction([this] { ++enables; });
    trigger.disableEvent.AddAction([this] { ++disables; });
    return trigger;
  }

  int enables = 0;
  int disables = 0;
};

TEST_F(EventsTriggerTest, HidingBeforeTheDelayFiresOnlyTheDisableEvent) {
  struct Case {
    double shownFor;
    int enables;
  };
  for (const Case& c : {Case{1.0, 0}, Case{1.95, 0}, Case{2.05, 1}, Case{5.0, 1}}) {
    SCOPED_TRACE(c.shownFor);
    enables = disables = 0;
    engine::SceneObject& object = Trigger().Owner();
    object.SetActive(true);
    Wait(c.shownFor);
    object.SetActive(false);
    EXPECT_EQ(disables, 1);
    Wait(4.0);
    EXPECT_EQ(enables, c.enables);
    Engine().Remove(object);
  }
}

TEST_F(EventsTriggerTest, EveryShowingWaitsAgainOnTheGameClock) {
  engine::SceneObject& object = Trigger().Owner();
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    object.SetActive(true);
    Wait(1.0);
    Engine().Time().SetTimeScale(0.0);
    Wait(5.0);
    EXPECT_EQ(enables, showing - 1) << "a frozen clock holds the wait";
    Engine().Time().SetTimeScale(1.0);
    Wait(1.1);
    EXPECT_EQ(enables, showing);
    object.SetActive(false);
    EXPECT_EQ(disables, showing);
  }
}

}  // namespace
