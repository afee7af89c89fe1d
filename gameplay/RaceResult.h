// The race result of the gameplay scene, on the racing kit's object: when the race manager on
// the same object ends a race, the player's finishing position decides whether the level's race
// is passed; a passed race pays its coins and counts one objective, a failed one hides the
// next-level button. Registers itself as the race manager's result handler when first shown;
// lives as long as its scene.
#pragma once

#include "gameplay/Dunrik_GameController.h"
#include "gameplay/TaskManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

class RaceResult : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  engine::ComponentRef<Dunrik_GameController> controller;  // gives the level being played
  engine::ComponentRef<TaskManager> taskManager;           // receives a passed race
  engine::ObjectRef RacePanel;                             // shown when a race ends
  engine::ComponentRef<engine::Text> LevelText;
  engine::ComponentRef<engine::Text> RewardText;
  engine::ComponentRef<engine::Text> InstructionText;
  engine::ObjectRef NextLevelButton;

  // position: 1 for the winner. Called by the race manager once per finished race; ignored
  // once the controller's level has ended.
  void OnRaceResult(int position);
  // Levels 1 and 2 pass with any position, level 3 with the first three, level 4 with the
  // first two, later levels only with a win.
  static bool IsPassed(int level, int position);
  // Coins for a finishing position from the race manager's table; 0 without an entry.
  int CoinsFor(int position) const;

 protected:
  void OnCreate() override;

 private:
  void Pass(int coins);
  void Fail();
};
