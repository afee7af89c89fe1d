// Armour in a shipped level: driving into the harbour water with an armour held costs exactly
// one armour instead of the level (saved, said on the HUD, heard) and puts the car back on the
// quay; a second plunge in the same level, a plunge without armour and a clock that runs out
// lose the level as before.
#include "gameplay/ArmorGuard.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "core/GameManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/gameplay/ItemsLevel.h"

namespace {

constexpr std::string_view kWater = "Town/Harbour/Water";
constexpr std::string_view kMessage = "Canvas/HUD/Items/Message";
constexpr int kHarbourRun = 6;  // the Default level along the quay

class ArmorGuardTest : public ::testing::Test {
 protected:
  Dunrik_GameController& Level() { return level.harness.LevelController(); }
  bool Lost() { return Level().Run().IsLost(); }
  // Drives a little, then into the water, and lets the level react for a second.
  void Plunge() {
    level.harness.Engine().Input().SetAxis(engine::Axis::Throttle, 0.6f);
    level.harness.Game().Wait(1.5);
    level.harness.Engine().Input().SetAxis(engine::Axis::Throttle, 0.0f);
    level.PutCarInto(kWater);
    level.harness.Game().Wait(1.0);
  }

  ItemsLevel level;
};

TEST_F(ArmorGuardTest, TheFirstPlungeOfALevelCostsOneArmourInsteadOfTheLevel) {
  level.Open(kHarbourRun);
  level.SetHeld(Items::Armor, 2);
  level.Sounds();
  const glm::vec3 start = level.Car().Position();
  Plunge();
  EXPECT_FALSE(Lost()) << "the level plays on";
  EXPECT_TRUE(Level().IsPlaying());
  EXPECT_EQ(level.Held(Items::Armor), 1);
  EXPECT_EQ(level.Saved(Items::Armor), 1);
  EXPECT_TRUE(level.harness.IsShown(kMessage));
  EXPECT_EQ(level.harness.TextAt("Canvas/HUD/Items/Message/Text"),
            "Your armour took the crash! Armour left: 1");
  const std::vector<std::string> sounds = level.Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds/armor.wav"), 1);
  const glm::vec3 back = level.Car().Position();
  EXPECT_LT(glm::distance(back, start), 30.0f) << "back on the road it drove";
  EXPECT_GT(back.y, -0.2f) << "up on the quay, above the water at 0.6 m below the road";
  level.harness.Game().Wait(3.0);
  EXPECT_FALSE(level.harness.IsShown(kMessage)) << "the message goes after three seconds";
  EXPECT_FALSE(Lost());

  Plunge();
  EXPECT_TRUE(Lost()) << "one rescue a level";
  EXPECT_EQ(Level().Run().LossReason(), 1);
  EXPECT_EQ(level.Held(Items::Armor), 1) << "spent exactly once";
  level.harness.Game().Wait(3.0);
  EXPECT_EQ(level.harness.TextAt("Canvas/LevelFailed/ReasonObject/GameOverText"),
            "You drove into the water.");
}

TEST_F(ArmorGuardTest, WithoutArmourOrForAClockRunOutTheLevelIsLost) {
  level.Open(kHarbourRun);
  level.SetHeld(Items::Armor, 0);
  Plunge();
  EXPECT_TRUE(Lost());
  EXPECT_EQ(level.Held(Items::Armor), 0);

  level.harness.Relaunch();
  level.Open(kHarbourRun);
  level.SetHeld(Items::Armor, 1);
  GameManager::Instance().GameLoose(0);
  EXPECT_TRUE(Lost()) << "armour takes crashes, not the clock";
  EXPECT_EQ(level.Held(Items::Armor), 1);
}

}  // namespace
