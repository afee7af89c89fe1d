// The level-start panel of the shipped gameplay scene lists the items the player holds, each
// with its amount and the keys that use it, and says so when none is held.
#include "gameplay/ItemsBriefing.h"

#include <string>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputBindings.h"
#include "tests/gameplay/ItemsLevel.h"

namespace {

constexpr std::string_view kList = "Canvas/HUD/ObjectivePanel/Items/List";

TEST(ItemsBriefingTest, TheBriefingListsTheItemsHeldWithTheirKeys) {
  struct Case {
    const char* what;
    int nitro, armour, rifles, bullets;
    std::string list;
  };
  // A kind with an amount of zero loses its whole line, and the closing sentence appears only when
  // all four are zero. The rifle's line carries no amount, unlike the others.
  const Case cases[] = {
      {"the starting inventory", 3, 1, 1, 10,
       "Nitro x3: Left Shift, gamepad X or NITRO for a 3-second boost\n"
       "Armour x1: takes the first crash of a level for you\n"
       "Rifle: F, gamepad Left shoulder or STINGER stops a chasing police car\n"
       "Bullets x10: one for each stinger, fired with a rifle"},
      {"some items", 0, 2, 0, 4,
       "Armour x2: takes the first crash of a level for you\n"
       "Bullets x4: one for each stinger, fired with a rifle"},
      {"none", 0, 0, 0, 0,
       "No items yet: nitro, armour, a rifle and bullets are sold in the store."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new level for each case, so that no amounts or panel text carry over from the one before.
    ItemsLevel level;
    GameManager::Instance().InitializeGame(level.harness.Engine());
    level.SetHeld(Items::nitro, c.nitro);
    level.SetHeld(Items::Armor, c.armour);
    level.SetHeld(Items::Rifle, c.rifles);
    level.SetHeld(Items::Bullet, c.bullets);
    // Opened through the harness because ItemsLevel::Open dismisses the briefing. The amounts are
    // set first, since the list is compared straight after the panel opens.
    level.harness.OpenBriefing("Default", 1);
    EXPECT_TRUE(level.harness.IsShown(kList));
    EXPECT_EQ(level.harness.TextAt(kList), c.list);
  }
}

TEST(ItemsBriefingTest, TheKeysNamedAreThoseThePlayerBound) {
  ItemsLevel level;
  GameManager::Instance().InitializeGame(level.harness.Engine());
  level.SetHeld(Items::nitro, 2);
  // With the other three at zero the list is the nitro line alone, and the whole text can be
  // compared.
  level.SetHeld(Items::Armor, 0);
  level.SetHeld(Items::Rifle, 0);
  level.SetHeld(Items::Bullet, 0);
  // Only the keyboard and gamepad slots are bound anew, so the NITRO at the end of the line stays.
  // The pad binding "+righty" is expected to read as "Right stick down", not as its raw name.
  level.harness.Engine().Bindings().Bind(engine::Key::Nitro, engine::BindingSlot::Key, "N");
  level.harness.Engine().Bindings().Bind(engine::Key::Nitro, engine::BindingSlot::Pad, "+righty");
  level.harness.OpenBriefing("Default", 1);
  EXPECT_EQ(level.harness.TextAt(kList),
            "Nitro x2: N, gamepad Right stick down or NITRO for a 3-second boost");
}

}  // namespace
