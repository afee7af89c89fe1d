// The driving lesson of a level: numbered messages shown one at a time over MsgPanel, each
// answered by what the player does (ShowInstruction, called by the level's triggers and the car
// watcher); three seconds of game time after an answer the next message shows, and after the
// last one the lesson reports one met objective of the level (GameManager::TaskComplete), once.
// The first message shows on the first frame in which the level is being played (at once where
// no level is loaded), so the briefing does not hide it. A lesson with a tutorialName counts
// its completed runs in the settings store as a step sequence does: once the count reaches
// frequency it shows nothing and reports its objective as soon as play starts, so the level
// is won as before. Runs on game time; lives as long as its level.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"

class GameTutorial : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  static constexpr engine::GameSeconds kPause{3.0};

  // Authored.
  std::vector<engine::ObjectRef> Instruction;  // the messages in order; hidden until shown
  engine::ObjectRef MsgPanel;
  std::string tutorialName;  // empty: the lesson runs every time
  int frequency = 1;

  // Run time.
  bool nextMsg = false;  // the shown message may be answered
  int x = 0;             // the number of the message expected next, from 1

  // The player has done what message count (from 1) asks. Only the shown message's answer
  // counts; any other call is ignored.
  void ShowInstruction(int count);
  // The message that may be answered now, or 0 while none may.
  int Expected() const { return nextMsg ? x : 0; }
  // The last message was answered (or the lesson was not shown): nothing more is asked.
  bool Finished() const { return x > static_cast<int>(Instruction.size()); }

 protected:
  // Once per level.
  void OnStart() override;

 private:
  bool CountReached() const;
  engine::Routine Begin();
  engine::Routine Continue(int answered);
  void ShowMessage(int number);
  void Complete();
};
