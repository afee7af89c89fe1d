// The driving lesson's message sequence, built in code over a level run of its own: messages
// begin with play, are answered only in order, follow each other after three seconds of game
// time, and the last reports one met objective, once; a lesson counted under a name is not
// shown again once done and hands over its objective as play starts.
#include "tutorials/GameTutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ActiveLevel.h"
#include "core/GameManager.h"
#include "core/LevelRun.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "tests/fixtures/EngineFixture.h"

namespace {

using engine::SceneObject;

// The level being played, as core reaches it: counts the completion reports that reached it.
class PlayedLevel : public ActiveLevel {
 public:
  PlayedLevel() { GameManager::Instance().RegisterLevel(*this); }
  ~PlayedLevel() { GameManager::Instance().UnregisterLevel(*this); }
  LevelRun& Run() override { return run; }
  void ShowAlertObject(int) override {}

  int checks = 0;
  LevelRun run{[this](int) { ++checks; }};
};

class GameTutorialTest : public ::testing::Test {
 protected:
  GameTutorialTest() {
    engine::Engine& engine = fixture.Engine();
    SceneObject& object = engine.CreateObject("Lesson");
    object.SetActive(false);
    lesson = &object.AddComponent<GameTutorial>();
    SceneObject& panel = engine.CreateObject("MsgPanel", &object);
    panel.SetActive(false);
    lesson->MsgPanel = panel.Ref();
    for (int n = 1; n <= 3; ++n) {
      SceneObject& message = engine.CreateObject("Message" + std::to_string(n), &panel);
      message.SetActive(false);
      lesson->Instruction.push_back(message.Ref());
    }
  }
  ~GameTutorialTest() override { GameManager::ResetInstance(); }

  void Start() {
    lesson->Owner().SetActive(true);
    fixture.Frame();
  }
  // The shown message's number; 0 when the panel or every message is hidden.
  int Shown() {
    if (!lesson->MsgPanel->ActiveInHierarchy()) {
      return 0;
    }
    for (std::size_t i = 0; i < lesson->Instruction.size(); ++i) {
      if (lesson->Instruction[i]->ActiveInHierarchy()) {
        return static_cast<int>(i) + 1;
      }
    }
    return 0;
  }
  void Wait(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) {
      fixture.Frame();
    }
  }

  EngineFixture fixture;
  PlayedLevel level;
  GameTutorial* lesson = nullptr;
};

TEST_F(GameTutorialTest, MessagesAreAnsweredInOrderAndTheLastReportsOneObjectiveOnce) {
  level.run.Begin(2);
  Start();
  EXPECT_EQ(Shown(), 1);
  lesson->ShowInstruction(2);
  EXPECT_EQ(Shown(), 1) << "an answer out of order is ignored";
  lesson->ShowInstruction(1);
  EXPECT_EQ(Shown(), 0) << "answered: hidden";
  lesson->ShowInstruction(2);
  Wait(2.9);
  EXPECT_EQ(Shown(), 0) << "message 2 cannot be answered before it is shown";
  Wait(0.2);
  EXPECT_EQ(Shown(), 2) << "three seconds later";
  lesson->ShowInstruction(2);
  Wait(3.1);
  lesson->ShowInstruction(3);
  lesson->ShowInstruction(3);
  Wait(2.9);
  EXPECT_EQ(level.run.Objectives(), 2);
  Wait(0.2);
  EXPECT_EQ(level.run.Objectives(), 1) << "TaskComplete, three seconds after the last answer";
  EXPECT_EQ(level.checks, 1);
  EXPECT_TRUE(lesson->Finished());
  lesson->ShowInstruction(3);
  Wait(4.0);
  EXPECT_EQ(level.checks, 1) << "reported once";
  EXPECT_EQ(Shown(), 0);
}

TEST_F(GameTutorialTest, TheFirstMessageWaitsForPlayToStart) {
  Start();
  Wait(1.0);
  EXPECT_EQ(Shown(), 0) << "behind the briefing, nothing shows";
  EXPECT_EQ(lesson->Expected(), 0);
  level.run.Begin(2);
  fixture.Frame();
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(lesson->Expected(), 1);
}

TEST_F(GameTutorialTest, ANamedLessonCountsEachRunDone) {
  lesson->tutorialName = "Lesson";
  level.run.Begin(2);
  Start();
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(fixture.Engine().Settings().GetInt("Lesson"), 0);
    lesson->ShowInstruction(n);
    Wait(3.1);
  }
  EXPECT_EQ(fixture.Engine().Settings().GetInt("Lesson"), 1);
}

TEST_F(GameTutorialTest, ALessonDoneBeforeShowsNothingAndHandsOverItsObjectiveAsPlayStarts) {
  lesson->tutorialName = "Lesson";
  fixture.Engine().Settings().SetInt("Lesson", 1);
  Start();
  EXPECT_EQ(level.checks, 0) << "nothing counts before play";
  level.run.Begin(2);
  fixture.Frame();
  EXPECT_EQ(level.run.Objectives(), 1) << "handed over in play's first frame";
  Wait(4.0);
  EXPECT_EQ(level.checks, 1);
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(lesson->Finished());
}

}  // namespace
