// Trigger zones: a plain zone fires on every entry and exit of the player's car and ignores
// other cars (logging their tags); a police-chase zone starts the chasing car once, freezing
// the game over its cut-scene on level 1 only.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "gameplay/PlayerTrigger.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Log.h"
#include "platform/vehicle/CarController.h"
#include "tests/gameplay/LevelTestKit.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;

// The fixture lays a ground whose top is at height 0 and a zone spanning x from 8 to 12, in the
// way of a car driven along x from 0. Actions on the trigger's two events count entries and exits;
// a test that runs several cases on one fixture has to reset these counters itself.
class PlayerTriggerTest : public LevelTest {
 protected:
  PlayerTriggerTest() {
    Box("Ground", {0, -0.5f, 0}, {200, 1, 200}, false);
    zone = &Box("Zone", {10, 1, 0}, {4, 4, 4}, true);
    trigger = &zone->AddComponent<PlayerTrigger>();
    trigger->afterEvent.AddAction([this] { ++entries; });
    trigger->onTriggerExitEvent.AddAction([this] { ++exits; });
  }
  SceneObject& Car(const std::string& tag) {
    SceneObject& car = Box("Car", {0, 0.5f, 0}, {1, 1, 2}, false, 100.0f);
    car.SetTag(tag);
    return car;
  }
  // Straight through the zone and out on the far side.
  void PassThrough(SceneObject& car) { Drive(car, {0, 0.5f, 0}, {10, 0, 0}, 2.0); }

  SceneObject* zone = nullptr;
  PlayerTrigger* trigger = nullptr;
  int entries = 0;
  int exits = 0;
};

TEST_F(PlayerTriggerTest, APlainZoneFiresForEveryPassOfThePlayerOnly) {
  struct Case {
    const char* tag;
    int firings;
  };
  for (const Case& c : {Case{"Player", 2}, Case{"Traffic", 0}}) {
    SCOPED_TRACE(c.tag);
    entries = exits = 0;
    SceneObject& car = Car(c.tag);
    engine::ScopedLogCapture log;
    PassThrough(car);
    PassThrough(car);
    EXPECT_EQ(entries, c.firings);
    EXPECT_EQ(exits, c.firings);
    // Two passes give two log lines, not four: leaving the zone logs nothing. The line also comes
    // for a car that fires no event.
    EXPECT_EQ(log.Count(LogLevel::Info, c.tag), 2) << "every entering collider's tag is logged";
    Engine().Remove(car);
  }
}

TEST_F(PlayerTriggerTest, TheTagThatCountsIsAuthored) {
  trigger->PlayerTag = "Racer";
  SceneObject& player = Car("Player");
  PassThrough(player);
  EXPECT_EQ(entries, 0);
  // The same car drives the same way twice, so only its tag can explain the different count.
  player.SetTag("Racer");
  PassThrough(player);
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(exits, 1);
}

TEST_F(PlayerTriggerTest, AChaseStartsThePoliceOnceAndFreezesTheGameOnLevelOneOnly) {
  struct Case {
    int level;
    bool frozen;
  };
  for (const Case& c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.level);
    entries = 0;
    GameManager::Instance().CurrentLevel = c.level;
    Engine().Time().SetTimeScale(1.0);
    // A chase switches the zone's collider off and may freeze the clock, and the zone is shared by
    // both cases. The second case would not fire without setting these up again.
    trigger->ChaseByPolice = true;
    zone->GetComponent<engine::Collider>()->SetEnabled(true);
    SceneObject& cutscene = Object("Cutscene");
    cutscene.SetActive(false);
    trigger->Cutseen = cutscene.Ref();
    SceneObject& police = Box("Police", {-30, 0.6f, 0}, {1.8f, 1.2f, 4}, false, 1200.0f, 0, zone);
    auto& policeCar = police.AddComponent<vehicle::CarController>();
    // Control is taken away first, so having it after the pass can only come from the trigger. The
    // car waits at x -30, behind the player's start and off the driven stretch.
    policeCar.SetControl(false);
    SceneObject& player = Car("Player");

    PassThrough(player);
    EXPECT_TRUE(policeCar.HasControl());
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(cutscene.ActiveSelf(), c.frozen);
    EXPECT_EQ(Engine().Time().TimeScale(), c.frozen ? 0.0 : 1.0);
    EXPECT_FALSE(zone->GetComponent<engine::Collider>()->IsRegistered());

    // On level 1 the clock is still frozen here. It has to run again, or the second pass would
    // prove nothing about the zone being off.
    Engine().Time().SetTimeScale(1.0);
    PassThrough(player);
    EXPECT_EQ(entries, 1) << "the zone is off for good";
    Engine().Remove(player);
    Engine().Remove(police);
    Engine().Remove(cutscene);
  }
}

}  // namespace
