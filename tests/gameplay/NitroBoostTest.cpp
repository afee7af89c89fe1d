// Nitro in a shipped level as a player uses it: the key or the HUD button spends exactly one
// nitro (saved) for a three-second boost shown by a flame behind the car and heard, one boost at
// a time; none is spent behind the briefing, in the pause menu or without a nitro; and the boost
// makes the car faster than the same drive without it.
#include "gameplay/NitroBoost.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Button.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/CarController.h"
#include "tests/gameplay/ItemsLevel.h"

namespace {

constexpr std::string_view kButton = "Canvas/HUD/Items/Nitro";
constexpr std::string_view kCount = "Canvas/HUD/Items/Nitro/Count";

class NitroBoostTest : public ::testing::Test {
 protected:
  bool FlameShown() {
    const engine::SceneObject* flame = level.Car().FindChild("NitroFlame");
    return flame != nullptr && flame->ActiveInHierarchy();
  }
  bool ButtonInteractable() {
    return level.harness.Engine().FindByPath(kButton)->GetComponent<engine::Button>()->interactable;
  }
  // The speed after driving flat out from the start for the seconds, with a nitro at the second.
  float SpeedAfter(double seconds, bool nitro) {
    level.Open(1);
    level.harness.Engine().Input().SetAxis(engine::Axis::Throttle, 1.0f);
    level.harness.Game().Wait(1.0);
    if (nitro) {
      level.Tap(engine::Key::Nitro);
    }
    level.harness.Game().Wait(seconds - 1.0);
    return level.Car().GetComponent<vehicle::CarController>()->SpeedKmh();
  }

  ItemsLevel level;
};

TEST_F(NitroBoostTest, OnePressSpendsOneNitroForAThreeSecondBoostSeenAndHeard) {
  level.Open(1);
  ASSERT_EQ(level.Held(Items::nitro), 3) << "the starting inventory";
  EXPECT_TRUE(level.harness.IsShown(kButton));
  EXPECT_EQ(level.harness.TextAt(kCount), "x3");
  EXPECT_TRUE(ButtonInteractable());
  level.Sounds();

  level.harness.Engine().Input().SetKey(engine::Key::Nitro, true);
  level.harness.Game().Frames(30);
  EXPECT_EQ(level.Held(Items::nitro), 2) << "held down, the key spends one";
  EXPECT_EQ(level.Saved(Items::nitro), 2);
  EXPECT_TRUE(FlameShown());
  EXPECT_EQ(level.Sounds(), std::vector<std::string>{"sounds/nitro.wav"});
  EXPECT_EQ(level.harness.TextAt(kCount), "x2");
  EXPECT_FALSE(ButtonInteractable()) << "one boost at a time";
  level.harness.Engine().Input().SetKey(engine::Key::Nitro, false);
  level.Tap(engine::Key::Nitro);
  EXPECT_EQ(level.harness.Game().Click(kButton),
            "'" + std::string(kButton) + "' is not interactable");
  EXPECT_EQ(level.Held(Items::nitro), 2) << "nothing more during the boost";

  level.harness.Game().Wait(2.6);
  EXPECT_FALSE(FlameShown()) << "three seconds after the press";
  EXPECT_TRUE(ButtonInteractable());
  ASSERT_EQ(level.harness.Game().Click(kButton), "");
  EXPECT_EQ(level.Held(Items::nitro), 1) << "the button spends one too";
  EXPECT_TRUE(FlameShown());
}

TEST_F(NitroBoostTest, NoneIsSpentBehindTheBriefingInThePauseMenuOrWithoutANitro) {
  level.harness.OpenBriefing("Default", 1);
  level.Tap(engine::Key::Nitro);
  EXPECT_EQ(level.Held(Items::nitro), 3) << "behind the briefing";
  EXPECT_FALSE(level.harness.IsShown(kButton));
  level.harness.DismissBriefing();

  ASSERT_EQ(level.harness.Game().Click("Canvas/HUD/Pause"), "");
  level.Tap(engine::Key::Nitro);
  EXPECT_EQ(level.Held(Items::nitro), 3) << "in the pause menu";
  ASSERT_EQ(level.harness.Game().Click("Canvas/PauseMenu/Resume"), "");

  level.SetHeld(Items::nitro, 0);
  level.harness.Game().Frame();
  EXPECT_EQ(level.harness.TextAt(kCount), "x0");
  EXPECT_FALSE(ButtonInteractable());
  level.Tap(engine::Key::Nitro);
  EXPECT_EQ(level.Held(Items::nitro), 0);
  EXPECT_FALSE(FlameShown());
  const std::vector<std::string> sounds = level.Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds/nitro.wav"), 0);
}

TEST_F(NitroBoostTest, ABoostOutrunsTheSameDriveWithoutIt) {
  const float plain = SpeedAfter(2.5, false);
  level.harness.Relaunch();
  const float boosted = SpeedAfter(2.5, true);
  EXPECT_GT(boosted, plain + 15.0f) << "km/h after 1.5 s of boost";
}

}  // namespace
