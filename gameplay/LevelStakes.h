// What the briefing (the objective panel that opens a level) tells of the stakes besides the
// objective: the time limit, the reward bands as a small table of what a win pays by the time
// left, and the best time so far. Written by the level controller at set-up, once per scene.
#pragma once

#include <string>

#include "core/LevelRecords.h"
#include "gameplay/Level_Data.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

class LevelStakes : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  engine::ComponentRef<engine::Text> timeLimit;
  engine::ComponentRef<engine::Text> rewards;
  engine::ObjectRef bestRow;  // shown on a timed level only: only those keep a best
  engine::ComponentRef<engine::Text> best;
  engine::ObjectRef items;  // the items' box, laid under the rewards' box

  // best: the level's record; nullptr when it has none.
  void ShowStakes(const Level_Data& level, const LevelRecord* best);

  // "Time limit 1:30", or "No time limit".
  static std::string TimeLimitText(const Level_Data& level);
  // One line per range of time left that pays, the fastest first, each with all that the range
  // pays ("0:54–1:30 left: 500 coins, 3 gems"); "Any win" for the whole range, "Every win" on an
  // untimed level (which always wins with all its time left).
  static std::string RewardLines(const Level_Data& level);
  // "Best 0:41.3", or "Best: none yet" before the level's first timed win.
  static std::string BestText(const LevelRecord* best);

 private:
  // The time limit takes the whole row when there is no best beside it, the rewards' box (the
  // parent of the lines, grown down from its top edge) is as tall as its lines, and the items'
  // box follows right under it, both placed from the panel's centre.
  void LayOut(bool timed, const std::string& lines);
};
