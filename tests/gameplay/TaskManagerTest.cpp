// The task manager: named special tasks counted once and only on their own level, plain
// completion reports that never count below zero, the loss report's once-only rule, the
// countdown pause switch, and the operations that authored events call.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "gameplay/Dunrik_GameController.h"
#include "gameplay/TaskManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Log.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/gameplay/LevelTestKit.h"

namespace {

using engine::LogLevel;

// Looks the manager up in the loaded scene without checking for null, so the fixture must have
// loaded a level that has one.
TaskManager& Tasks(GameplayFixture& fixture) {
  return *fixture.Engine().FindByPath("TaskManager")->GetComponent<TaskManager>();
}

// The task's completion event is left without actions; a test that wants to see it run adds its
// own.
SpecialTask Task(std::string name, int level) {
  SpecialTask task;
  task.taskName = std::move(name);
  task.levelNo = level;
  return task;
}

// Level 3 of the fixture's Default mode has three objectives, level 2 one.
TEST(TaskManagerTest, NamedTasksCountOnceAndOnlyOnTheirOwnLevel) {
  struct Case {
    const char* what;
    int level;
    std::vector<std::string> reports;
    int counted;
    std::vector<std::string> recorded;
    std::vector<std::string> fired;
  };
  // The "Shared" rows depend on the order of the task list below. On level 3 the walk meets Shared
  // of level 2 first and stops, so nothing runs or counts although Shared of level 3 follows. On
  // level 2 the first one runs, then the one of level 3 ends the walk before anything is counted
  // or recorded.
  const Case cases[] = {
      {"a task reported twice counts once", 3, {"Bridge", "Bridge"}, 1, {"Bridge"}, {"Bridge@3"}},
      {"a task of another level counts nothing", 2, {"Bridge"}, 0, {}, {}},
      {"a name no task carries counts once", 3, {"Nowhere", "Nowhere"}, 1, {"Nowhere"}, {}},
      {"every task of the name on the level runs",
       3,
       {"Twice"},
       1,
       {"Twice"},
       {"Twice@3", "Twice@3"}},
      {"the first task of another level ends the walk", 3, {"Shared"}, 0, {}, {}},
      {"tasks met before it have run", 2, {"Shared"}, 0, {}, {"Shared@2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> fired;  // outlives the scene whose events write it
    GameplayFixture fixture;
    fixture.Load("Default", c.level);
    TaskManager& tasks = Tasks(fixture);
    tasks.specialTasks = {Task("Bridge", 3), Task("Twice", 3), Task("Shared", 2), Task("Shared", 3),
                          Task("Twice", 3)};
    // Taken by reference so that the actions land on the manager's own tasks and not on copies.
    for (SpecialTask& task : tasks.specialTasks) {
      const std::string label = task.taskName + "@" + std::to_string(task.levelNo);
      // The label is captured by value because it ends with each pass of the loop, while the list
      // of fired tasks is shared by reference.
      task.onTaskCompleted.AddAction([&fired, label] { fired.push_back(label); });
    }
    fixture.Frame();
    // Read after the first frame and before any report, so the count is checked as a difference
    // and does not depend on how many objectives the level has.
    const int open = GameManager::Instance().Objectives();
    for (const std::string& name : c.reports) {
      tasks.TaskComplete(name);
    }
    EXPECT_EQ(open - GameManager::Instance().Objectives(), c.counted);
    EXPECT_EQ(tasks.completedTasks, c.recorded);
    EXPECT_EQ(fired, c.fired);
  }
}

// Level 2 has a single objective, so the first report brings the count to 0 and the second has to
// leave it there.
TEST(TaskManagerTest, ACompletionNeverCountsBelowZero) {
  GameplayFixture fixture;
  fixture.Play("Default", 2);
  Tasks(fixture).TaskComplete();
  EXPECT_EQ(GameManager::Instance().Objectives(), 0);
  Tasks(fixture).TaskComplete();
  EXPECT_EQ(GameManager::Instance().Objectives(), 0);
}

TEST(TaskManagerTest, OnlyTheFirstLossCountsLaterOnesAreWarnedAbout) {
  GameplayFixture fixture;
  fixture.Play("Default", 1);
  TaskManager& tasks = Tasks(fixture);
  // Capturing starts before the first loss, so the test can show that it gave no warning and that
  // the second gave exactly one.
  engine::ScopedLogCapture log;
  tasks.GameLoose(2);
  EXPECT_EQ(GameManager::Instance().GameStatus(), "Loose");
  EXPECT_EQ(log.Count(LogLevel::Warning, "Game loose being called multiple times !"), 0);

  // A different argument does not make it a new loss.
  tasks.GameLoose(3);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Game loose being called multiple times !"), 1);
  EXPECT_EQ(GameManager::Instance().GameStatus(), "Loose");
  EXPECT_EQ(GameManager::Instance().Objectives(), 2) << "a loss counts no objective";
}

// googletest wants all tests of a suite to share one fixture class, so the test built on LevelTest
// needs a suite name apart from the plain TaskManagerTest ones.
class TaskManagerLevelTest : public LevelTest {};

TEST_F(TaskManagerLevelTest, TheControllerIsFoundOnTheFirstFrameAndItsCountdownPauses) {
  auto& stage = Object("GameController").AddComponent<Dunrik_GameController>();
  auto& tasks = Object("TaskManager").AddComponent<TaskManager>();
  // The reference is still empty after the component is added; the first frame fills it.
  EXPECT_FALSE(tasks.controller);
  fixture.Frame();
  ASSERT_EQ(tasks.controller.Get(), &stage) << "the registered controller, untagged too";

  tasks.PauseTimer();
  EXPECT_TRUE(stage.TimerPaused());
  // Pausing twice and resuming once leaves the countdown running, so the pause is a switch: it
  // neither toggles nor counts its calls.
  tasks.PauseTimer();
  EXPECT_TRUE(stage.TimerPaused());
  tasks.ResumeTimer();
  EXPECT_FALSE(stage.TimerPaused());
}

TEST(TaskManagerTest, AuthoredEventsReachEveryPublishedOperation) {
  GameplayFixture fixture;
  fixture.Play("Default", 3);
  // Presses a button of the scene, so each operation is reached through the event authored on it
  // and not by a direct call.
  auto press = [&fixture](const char* button) {
    fixture.Engine()
        .FindByPath(std::string("TaskPanel/") + button)
        ->GetComponent<engine::Button>()
        ->Press();
  };
  ASSERT_EQ(GameManager::Instance().Objectives(), 3);

  press("Named");
  EXPECT_EQ(GameManager::Instance().Objectives(), 2);
  EXPECT_FALSE(fixture.Engine().FindByPath("Gate")->ActiveSelf()) << "the task's own event ran";
  // The same name again must leave the count at 2; the plain report after it carries no name and
  // does take one off.
  press("Named");
  EXPECT_EQ(GameManager::Instance().Objectives(), 2);
  press("Plain");
  EXPECT_EQ(GameManager::Instance().Objectives(), 1);
  press("Pause");
  EXPECT_TRUE(fixture.Controller().TimerPaused());
  press("Resume");
  EXPECT_FALSE(fixture.Controller().TimerPaused());
  engine::ScopedLogCapture log;
  press("Lose");
  press("Lose");
  EXPECT_EQ(GameManager::Instance().GameStatus(), "Loose");
  EXPECT_EQ(log.Count(LogLevel::Warning, "Game loose being called multiple times !"), 1);
}

}  // namespace
