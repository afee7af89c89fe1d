// The stinger in the shipped police chase: its button comes once the police give chase and a
// rifle is held; a shot spends exactly one bullet (saved), lays a spike strip under the nearest
// chasing police car, is heard and stops that car for four seconds, after which it chases again;
// without a rifle, a bullet or a police car in range nothing is spent and the HUD says why.
#include "gameplay/PoliceStinger.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Button.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/CarController.h"
#include "tests/gameplay/ItemsLevel.h"

namespace {

constexpr std::string_view kButton = "Canvas/HUD/Items/Stinger";
constexpr std::string_view kMessage = "Canvas/HUD/Items/Message/Text";
constexpr std::string_view kChaseZone = "Levels/PoliceChase/ChaseZone";
constexpr int kPoliceChase = 5;  // the Default level with a police car waiting

class PoliceStingerTest : public ::testing::Test {
 protected:
  // The police car of the level, waiting or chasing.
  vehicle::CarController& Police() {
    engine::SceneObject* spot =
        level.harness.Engine().FindByPath(std::string(kChaseZone) + "/PoliceSpot");
    return *spot->GetComponentInChildren<vehicle::CarController>(true);
  }
  PoliceStinger& Stinger() {
    return *level.harness.Engine().FindByPath("LevelItems")->GetComponent<PoliceStinger>();
  }
  // The chase starts as the car drives into its zone; the police car is then within range.
  void StartChase() {
    level.PutCarInto(kChaseZone);
    level.harness.Game().Wait(0.5);
    ASSERT_TRUE(Police().HasControl()) << "the chase is on";
  }
  bool StripShown() { return level.harness.Engine().Find("SpikeStrip") != nullptr; }
  std::string Message() { return level.harness.TextAt(kMessage); }

  ItemsLevel level;
};

TEST_F(PoliceStingerTest, AShotStopsTheChasingPoliceCarForFourSecondsForOneBullet) {
  level.Open(kPoliceChase);
  ASSERT_EQ(level.Held(Items::Bullet), 10) << "the starting inventory";
  EXPECT_FALSE(level.harness.IsShown(kButton)) << "no chase yet";
  level.Tap(engine::Key::Stinger);
  EXPECT_EQ(Message(), "No police car close enough to stop.");
  EXPECT_EQ(level.Held(Items::Bullet), 10);

  StartChase();
  EXPECT_TRUE(level.harness.IsShown(kButton));
  EXPECT_EQ(level.harness.TextAt(std::string(kButton) + "/Count"), "x10");
  level.Sounds();
  level.Tap(engine::Key::Stinger);
  EXPECT_EQ(level.Held(Items::Bullet), 9);
  EXPECT_EQ(level.Saved(Items::Bullet), 9);
  EXPECT_EQ(level.Held(Items::Rifle), 1) << "the rifle is not spent";
  EXPECT_FALSE(Police().HasControl());
  EXPECT_TRUE(StripShown());
  EXPECT_EQ(Message(), "Stinger! The police car is stopped for 4 seconds.");
  const std::vector<std::string> sounds = level.Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds/stinger.wav"), 1);
  EXPECT_EQ(level.harness.TextAt(std::string(kButton) + "/Count"), "x9");
  EXPECT_TRUE(level.harness.IsShown(kButton)) << "the chase goes on";

  level.Tap(engine::Key::Stinger);
  EXPECT_EQ(level.Held(Items::Bullet), 9) << "a stopped car is no target";
  EXPECT_EQ(Message(), "No police car close enough to stop.");
  level.harness.Game().Wait(3.5);
  EXPECT_LT(std::abs(Police().SpeedKmh()), 5.0f) << "stopped";
  EXPECT_FALSE(Police().HasControl());
  level.harness.Game().Wait(0.6);
  EXPECT_TRUE(Police().HasControl()) << "four seconds on, it chases again";
  EXPECT_FALSE(StripShown());
}

TEST_F(PoliceStingerTest, WithoutARifleOrABulletNothingIsFired) {
  level.Open(kPoliceChase);
  StartChase();
  level.SetHeld(Items::Rifle, 0);
  level.harness.Game().Frame();
  EXPECT_FALSE(level.harness.IsShown(kButton)) << "no rifle, no stinger";
  level.Tap(engine::Key::Stinger);
  EXPECT_EQ(Message(), "You need a rifle to fire a stinger.");
  EXPECT_EQ(level.Held(Items::Bullet), 10);

  level.SetHeld(Items::Rifle, 1);
  level.SetHeld(Items::Bullet, 0);
  level.harness.Game().Frame();
  EXPECT_TRUE(level.harness.IsShown(kButton));
  EXPECT_FALSE(
      level.harness.Engine().FindByPath(kButton)->GetComponent<engine::Button>()->interactable);
  Stinger().FireStinger();
  EXPECT_EQ(Message(), "No bullets left for the stinger.");
  EXPECT_TRUE(Police().HasControl());
  EXPECT_EQ(level.Held(Items::Bullet), 0);
}

}  // namespace
