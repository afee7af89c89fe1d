#include "gameplay/TaskManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

constexpr std::string_view kLoose = "Loose";

}  // namespace

const engine::ComponentType& TaskManager::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<TaskManager>("TaskManager")
          .Field("specialTasks", &TaskManager::specialTasks)
          .Operation("TaskComplete",
                     static_cast<void (TaskManager::*)()>(&TaskManager::TaskComplete))
          .Operation("TaskCompleteNamed", static_cast<void (TaskManager::*)(const std::string&)>(
                                              &TaskManager::TaskComplete))
          .Operation("GameLoose", &TaskManager::GameLoose)
          .Operation("PauseTimer", &TaskManager::PauseTimer)
          .Operation("ResumeTimer", &TaskManager::ResumeTimer);
  return type;
}

void TaskManager::OnStart() {
  engine::SceneObject* found = GetEngine().FindWithTag("GameController");
  auto* component = found != nullptr ? found->GetComponent<Dunrik_GameController>() : nullptr;
  controller = component != nullptr
                   ? engine::ComponentRef<Dunrik_GameController>(found->Ref(), component)
                   : engine::ComponentRef<Dunrik_GameController>();
}

void TaskManager::TaskComplete() {
  GameManager& game = GameManager::Instance();
  if (game.Objectives >= 1) {
    --game.Objectives;
  }
  if (controller) {
    controller->OnLevelCheck(0);
  }
}

void TaskManager::TaskComplete(const std::string& taskName) {
  if (IsCompleted(taskName) || !RunTasks(taskName)) {
    return;
  }
  completedTasks.push_back(taskName);
  TaskComplete();
}

bool TaskManager::IsCompleted(const std::string& taskName) const {
  return std::find(completedTasks.begin(), completedTasks.end(), taskName) != completedTasks.end();
}

bool TaskManager::RunTasks(const std::string& taskName) {
  const int level = CurrentLevel();
  // By index: a task's event may reach this manager again.
  for (std::size_t i = 0; i < specialTasks.size(); ++i) {
    if (specialTasks[i].taskName != taskName) {
      continue;
    }
    if (specialTasks[i].levelNo != level) {
      return false;
    }
    specialTasks[i].onTaskCompleted.Invoke();
  }
  return true;
}

int TaskManager::CurrentLevel() const {
  return controller ? controller->SpecifyCurrentLevel() : GameManager::Instance().CurrentLevel;
}

void TaskManager::GameLoose(int reasonIndex) {
  GameManager& game = GameManager::Instance();
  if (game.GameStatus == kLoose) {
    engine::LogWarning("Game loose being called multiple times !");
    return;
  }
  game.GameStatus = std::string(kLoose);
  if (controller) {
    controller->OnLevelCheck(reasonIndex);
  }
}

void TaskManager::PauseTimer() {
  if (controller) {
    controller->TimerPaused = true;
  }
}

void TaskManager::ResumeTimer() {
  if (controller) {
    controller->TimerPaused = false;
  }
}
