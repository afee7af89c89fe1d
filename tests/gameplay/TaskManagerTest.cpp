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
#include "tests/gameplay/LevelTestKit.h"

namespace {

using engine::LogLevel;

class TaskManagerTest : public LevelTest {
 protected:
  // A scene with the controller stand-in and a task manager, started; replaces the last one.
  void StartLevel(int level, int objectives, std::vector<SpecialTask> tasks = {}) {
    if (manager != nullptr) {
      Engine().Remove(manager->Owner());
      Engine().Remove(controller->Owner());
    }
    engine::SceneObject& controllerObject = Object("GameController");
    controllerObject.SetTag("GameController");
    controller = &controllerObject.AddComponent<Dunrik_GameController>();
    engine::SceneObject& tasksObject = Object("TaskManager");
    manager = &tasksObject.AddComponent<TaskManager>();
    manager->specialTasks = std::move(tasks);
    for (SpecialTask& task : manager->specialTasks) {
      const std::string label = task.taskName + "@" + std::to_string(task.levelNo);
      task.onTaskCompleted.AddAction([this, label] { fired.push_back(label); });
    }
    GameManager::Instance().CurrentLevel = level;
    fixture.Frame();
    GameManager::Instance().Objectives = objectives;
  }
  static SpecialTask Task(std::string name, int level) {
    SpecialTask task;
    task.taskName = std::move(name);
    task.levelNo = level;
    return task;
  }

  Dunrik_GameController* controller = nullptr;
  TaskManager* manager = nullptr;
  std::vector<std::string> fired;
};

TEST_F(TaskManagerTest, NamedTasksCountOnceAndOnlyOnTheirOwnLevel) {
  struct Case {
    const char* what;
    int level;
    std::vector<std::string> reports;
    int objectivesLeft;
    std::vector<std::string> recorded;
    std::vector<std::string> fired;
  };
  const Case cases[] = {
      {"a task reported twice counts once", 1, {"Bridge", "Bridge"}, 2, {"Bridge"}, {"Bridge@1"}},
      {"a task of another level counts nothing", 2, {"Bridge"}, 3, {}, {}},
      {"a name no task carries counts once", 1, {"Nowhere", "Nowhere"}, 2, {"Nowhere"}, {}},
      {"every task of the name on the level runs",
       1,
       {"Twice"},
       2,
       {"Twice"},
       {"Twice@1", "Twice@1"}},
      {"the first task of another level ends the walk", 1, {"Shared"}, 3, {}, {}},
      {"tasks met before it have run", 2, {"Shared"}, 3, {}, {"Shared@2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fired.clear();
    StartLevel(c.level, 3,
               {Task("Bridge", 1), Task("Twice", 1), Task("Shared", 2), Task("Shared", 1),
                Task("Twice", 1)});
    for (const std::string& name : c.reports) {
      manager->TaskComplete(name);
    }
    EXPECT_EQ(GameManager::Instance().Objectives, c.objectivesLeft);
    EXPECT_EQ(manager->completedTasks, c.recorded);
    EXPECT_EQ(fired, c.fired);
  }
}

TEST_F(TaskManagerTest, ACompletionNeverCountsBelowZero) {
  StartLevel(1, 1);
  manager->TaskComplete();
  EXPECT_EQ(GameManager::Instance().Objectives, 0);
  manager->TaskComplete();
  EXPECT_EQ(GameManager::Instance().Objectives, 0);
}

TEST_F(TaskManagerTest, OnlyTheFirstLossCountsLaterOnesAreWarnedAbout) {
  StartLevel(1, 2);
  engine::ScopedLogCapture log;
  manager->GameLoose(2);
  EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
  EXPECT_EQ(log.Count(LogLevel::Warning, "Game loose being called multiple times !"), 0);

  manager->GameLoose(3);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Game loose being called multiple times !"), 1);
  EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
  EXPECT_EQ(GameManager::Instance().Objectives, 2) << "a loss counts no objective";
}

TEST_F(TaskManagerTest, TheControllerIsFoundOnTheFirstFrameAndItsCountdownPauses) {
  engine::SceneObject& controllerObject = Object("GameController");
  controllerObject.SetTag("GameController");
  auto& stage = controllerObject.AddComponent<Dunrik_GameController>();
  auto& tasks = Object("TaskManager").AddComponent<TaskManager>();
  EXPECT_FALSE(tasks.controller);
  fixture.Frame();
  ASSERT_EQ(tasks.controller.Get(), &stage);

  tasks.PauseTimer();
  EXPECT_TRUE(stage.TimerPaused);
  tasks.PauseTimer();
  EXPECT_TRUE(stage.TimerPaused);
  tasks.ResumeTimer();
  EXPECT_FALSE(stage.TimerPaused);
}

TEST_F(TaskManagerTest, AuthoredEventsReachEveryPublishedOperation) {
  GameManager::Instance().CurrentLevel = 1;
  Engine().LoadScene("TaskLevel");
  fixture.Frame();
  auto* stage = Engine().FindByPath("GameController")->GetComponent<Dunrik_GameController>();
  auto press = [this](const char* button) {
    Engine().FindByPath(std::string("Panel/") + button)->GetComponent<engine::Button>()->Press();
  };
  GameManager::Instance().Objectives = 3;

  press("Named");
  EXPECT_EQ(GameManager::Instance().Objectives, 2);
  EXPECT_FALSE(Engine().FindByPath("Gate")->ActiveSelf()) << "the task's own event ran";
  press("Named");
  EXPECT_EQ(GameManager::Instance().Objectives, 2);
  press("Plain");
  EXPECT_EQ(GameManager::Instance().Objectives, 1);
  press("Pause");
  EXPECT_TRUE(stage->TimerPaused);
  press("Resume");
  EXPECT_FALSE(stage->TimerPaused);
  engine::ScopedLogCapture log;
  press("Lose");
  press("Lose");
  EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
  EXPECT_EQ(log.Count(LogLevel::Warning, "Game loose being called multiple times !"), 1);
}

}  // namespace
