// The briefing's stakes: the time limit, the table of what a win pays by the time left (from the
// bands' percentages to the whole seconds the countdown leaves) and the best so far, alone and on
// the shipped objective panel beside the objective and the items.
#include "gameplay/LevelStakes.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LevelRecords.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ReferenceScreen.h"
#include "platform/engine/SceneObject.h"
#include "tests/fixtures/GameHarness.h"

namespace {

// The object path of the briefing's panel; the layout test appends its child paths to it, so
// renaming the object means changing it here as well.
constexpr const char* kPanel = "Canvas/HUD/ObjectivePanel";

// Measures against the reference screen size, so the rectangles don't depend on a window. The path
// must name an existing object, since the lookup is dereferenced at once.
engine::UiRect RectOf(GameHarness& game, const std::string& path) {
  return engine::ScreenRectOf(*game.Engine().FindByPath(path),
                              {engine::kReferenceWidth, engine::kReferenceHeight});
}

// minTime and maxTime are whole percentages of the time limit, both ends included, not seconds.
Reward_Data Band(int minTime, int maxTime, Items item, int amount) {
  return Reward_Data{minTime, maxTime, InventoryItem{item, amount}};
}

// Splits the limit into the two fields a level stores: 90 becomes 1 minute and 30 seconds.
// GiveReward is on, so a case that expects no reward for the time left has to come from its bands
// or switch it off.
Level_Data Level(bool timed, int seconds, std::vector<Reward_Data> bands) {
  Level_Data level;
  level.isTimeBased = timed;
  level.Minutes = seconds / 60;
  level.Seconds = seconds % 60;
  level.GiveReward = true;
  level.RewardLevels = std::move(bands);
  return level;
}

TEST(LevelStakesTest, TheRewardTableTellsWhatAWinPaysByTheTimeLeft) {
  struct Case {
    const char* name;
    Level_Data level;
    std::string lines;
  };
  const Case cases[] = {
      {"bands of a 1:30 level, fastest first, the whole range last",
       Level(true, 90,
             {Band(60, 100, Items::Coins, 500), Band(30, 59, Items::Coins, 300),
              Band(0, 29, Items::Coins, 150), Band(50, 100, Items::Gems, 3),
              Band(0, 100, Items::nitro, 1)}),
       "0:54\u20131:30 left: 500 coins\n"
       "0:45\u20131:30 left: 3 gems\n"
       "0:27\u20130:53 left: 300 coins\n"
       "0:00\u20130:26 left: 150 coins\n"
       "Any win: 1 nitro"},
      {"bands of one range share a line",
       Level(true, 120,
             {Band(50, 100, Items::Coins, 600), Band(50, 100, Items::Armor, 1),
              Band(0, 49, Items::Bullet, 1)}),
       "1:00\u20132:00 left: 600 coins, 1 armour\n0:00\u20130:59 left: 1 bullet"},
      {"an untimed level pays the bands that hold 100 %, on every win",
       Level(false, 120,
             {Band(0, 100, Items::Coins, 250), Band(100, 100, Items::Gems, 2),
              Band(0, 99, Items::Rifle, 1)}),
       "Every win: 250 coins, 2 gems"},
      {"no bands", Level(true, 60, {}), "No reward for the time left"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelStakes::RewardLines(c.level), c.lines) << c.name;
  }
  // The band covers the whole range, so only the cleared GiveReward can be what empties the table.
  Level_Data unpaid = Level(true, 60, {Band(0, 100, Items::Coins, 5)});
  unpaid.GiveReward = false;
  EXPECT_EQ(LevelStakes::RewardLines(unpaid), "No reward for the time left");
  // 65 s checks the padding of the seconds, 1:05 and not 1:5. The untimed level still carries 2:00
  // in its fields, which must not show.
  EXPECT_EQ(LevelStakes::TimeLimitText(Level(true, 65, {})), "Time limit 1:05");
  EXPECT_EQ(LevelStakes::TimeLimitText(Level(false, 120, {})), "No time limit");
}

TEST(LevelStakesTest, TheBriefingShowsTheStakesBesideTheObjectiveAndTheItems) {
  GameHarness game;
  LevelRecords records;
  // The game is never handed this object, so the best shown below has to reach it through what
  // Submit stores. The time has two decimals to show the rounding to tenths: 41.26 reads 0:41.3.
  records.Submit(LevelRecord{"Default", 2, 41.26, {10.0, 20.0, 30.0, 41.26}});

  game.OpenBriefing("Default", 2);
  EXPECT_TRUE(game.IsShown(kPanel));
  EXPECT_EQ(game.TextAt("Canvas/HUD/ObjectivePanel/Stakes/TimeLimit"), "Time limit 1:30");
  EXPECT_TRUE(game.IsShown("Canvas/HUD/ObjectivePanel/Stakes/Best"));
  EXPECT_EQ(game.TextAt("Canvas/HUD/ObjectivePanel/Stakes/Best"), "Best 0:41.3");
  EXPECT_TRUE(game.TextAt("Canvas/HUD/ObjectivePanel/Rewards/Lines")
                  .starts_with("0:54\u20131:30 left: 500 coins\n"));
  EXPECT_FALSE(game.TextAt("Canvas/HUD/ObjectivePanel/Items/List").empty());

  // Level 4 has no record, as only level 2 was submitted: the row stays and says so, whereas the
  // untimed level below hides it.
  game.Relaunch();
  game.OpenBriefing("Default", 4);
  EXPECT_EQ(game.TextAt("Canvas/HUD/ObjectivePanel/Stakes/Best"), "Best: none yet");

  game.Relaunch();
  game.OpenBriefing("Default", 1);
  EXPECT_EQ(game.TextAt("Canvas/HUD/ObjectivePanel/Stakes/TimeLimit"), "No time limit");
  EXPECT_FALSE(game.IsShown("Canvas/HUD/ObjectivePanel/Stakes/Best"))
      << "an untimed level keeps no best";
  EXPECT_EQ(game.TextAt("Canvas/HUD/ObjectivePanel/Rewards/Lines"), "Every win: 250 coins, 2 gems");
}

TEST(LevelStakesTest, EachRowOfTheStakesSitsWhereItIsReadWhateverTheLevel) {
  GameHarness game;
  const std::string stakes = std::string(kPanel) + "/Stakes";
  const std::string rewards = std::string(kPanel) + "/Rewards";
  // The expected layout for each level: where the time limit sits in its row and how many reward
  // lines push the items down.
  struct Case {
    int level;
    bool centredLimit;  // alone in its row: no best beside it
    int lines;
  };
  // Level 2 sits between two one-line levels, so the layout is checked with a long table and with
  // short ones.
  for (const Case& c : {Case{1, true, 1}, Case{2, false, 5}, Case{3, true, 1}}) {
    SCOPED_TRACE(c.level);
    game.Relaunch();
    game.OpenBriefing("Default", c.level);
    const engine::UiRect row = RectOf(game, stakes);
    const engine::UiRect limit = RectOf(game, stakes + "/TimeLimit");
    const float centre = (limit.min.x + limit.max.x) / 2.0f;
    // With a best beside it, the limit is centred in the left half of the row. In a row from 100
    // to 500 its centre would be 200, and 300 when it stands alone.
    EXPECT_NEAR(centre,
                c.centredLimit ? (row.min.x + row.max.x) / 2.0f : row.min.x + row.Size().x / 4.0f,
                1.0f);
    const std::string text = game.TextAt(rewards + "/Lines");
    // The last line ends without a line break, so five lines hold four breaks.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n') + 1, c.lines);
    const engine::UiRect box = RectOf(game, rewards);
    // The height may grow by 20 for each line on top of a fixed 52: at most 72 for one line and
    // 152 for five.
    EXPECT_LE(box.Size().y, 52.0f + 20.0f * static_cast<float>(c.lines)) << "no empty box";
    // The y axis points up, so the top of a lower box is its max.y, here 5 units below the min.y
    // of the row above.
    EXPECT_FLOAT_EQ(box.max.y, row.min.y - 5.0f) << "under the stakes' row";
    EXPECT_FLOAT_EQ(RectOf(game, std::string(kPanel) + "/Items").max.y, box.min.y - 5.0f)
        << "the items right under the rewards, whatever their lines";
    const engine::UiRect panel = RectOf(game, kPanel);
    const engine::UiRect clock = RectOf(game, "Canvas/HUD/Timer");
    // Only the top edges are compared: the panel has to reach at least as high as the clock.
    EXPECT_GE(panel.max.y, clock.max.y) << "the briefing covers the clock";
  }
}

}  // namespace
