/*
 * Passes authored reports on to the run of the level controller found in OnStart. A named task
 * takes a longer path: the check for a repeat, the walk that fires its events, the record of its
 * name, and then the same plain completion report.
 */
#include "gameplay/TaskManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/engine/ComponentType.h"

const engine::ComponentType& TaskManager::StaticType() {
  // TaskComplete is overloaded, so the casts pick one form for each published name.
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
  Dunrik_GameController* found = Dunrik_GameController::Loaded();
  controller = found != nullptr
                   ? engine::ComponentRef<Dunrik_GameController>(found->Owner().Ref(), found)
                   : engine::ComponentRef<Dunrik_GameController>();
}

void TaskManager::TaskComplete() {
  if (controller) {
    controller->Run().TaskComplete();
  }
}

void TaskManager::TaskComplete(const std::string& taskName) {
  // The repeat check comes first, so a name already counted does not fire its events again.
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
  // Read once before the walk, so the events fired on the way cannot change which level the tasks
  // are compared with.
  const int level = CurrentLevel();
  // By index: a task's event may reach this manager again.
  for (std::size_t i = 0; i < specialTasks.size(); ++i) {
    if (specialTasks[i].taskName != taskName) {
      continue;
    }
    // Only tasks that carry the name get this far. Matching tasks earlier in the list have already
    // fired by now, so list order matters when a name is used on several levels.
    if (specialTasks[i].levelNo != level) {
      return false;
    }
    specialTasks[i].onTaskCompleted.Invoke();
  }
  return true;
}

int TaskManager::CurrentLevel() const {
  // Without a controller the level comes from GameManager, so named tasks still fire their events
  // and are recorded.
  return controller ? controller->SpecifyCurrentLevel() : GameManager::Instance().CurrentLevel;
}

void TaskManager::GameLoose(int reasonIndex) {
  if (controller) {
    controller->Run().GameLoose(reasonIndex);
  }
}

void TaskManager::PauseTimer() {
  if (controller) {
    controller->Run().PauseTimer();
  }
}

void TaskManager::ResumeTimer() {
  if (controller) {
    controller->Run().ResumeTimer();
  }
}
