// The race result of the gameplay scene, on the racing kit's object: when the race manager on
// the same object ends a race, the player's finishing position decides whether the level's race
// is passed. The race panel shows the place ("1st of 4"; "4th - only 1st place counts" for a
// race that did not pass) and the coins paid; a passed race pays them, hands them and the place
// to the level's completion panel and counts one objective, a failed one hides the next-level
// button. Registers itself as the race manager's result handler when first shown; lives as long
// as its scene.
#pragma once

#include <string>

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
  engine::ComponentRef<engine::Text> PlaceText;
  engine::ComponentRef<engine::Text> RewardText;
  engine::ComponentRef<engine::Text> InstructionText;
  engine::ObjectRef NextLevelButton;

  // position: 1 for the winner. Called by the race manager once per finished race; ignored
  // once the controller's level has ended.
  void OnRaceResult(int position);
  // Levels 1 and 2 pass with any position, level 3 with the first three, level 4 with the
  // first two, later levels only with a win.
  static bool IsPassed(int level, int position);
  // The worst position that passes at the level; 0 when any does.
  static int WorstPassing(int level);
  // "1st", "2nd", "3rd", "4th", ... "11th", "12th", "13th", "21st".
  static std::string Ordinal(int position);
  // What the race panel says of the place: "1st of 4" for a passed race (the position alone
  // when the number of racers does not hold it), "4th - only 1st place counts" or "4th - only
  // the top 3 count" for one that did not pass.
  static std::string PlaceLine(int level, int position, int racers);
  // Coins for a finishing position from the race manager's table; 0 without an entry.
  int CoinsFor(int position) const;

 protected:
  void OnCreate() override;

 private:
  void Pass(int coins, const std::string& place);
  void Fail();
};
