// Turns authored calls into the completion, loss and pause reports of the level being played
// (the level controller's run), and counts named special tasks at most once per scene. One per
// gameplay scene; lives as long as its scene, so a retried level counts its tasks again.
#pragma once

#include <string>
#include <vector>

#include "gameplay/Dunrik_GameController.h"
#include "gameplay/SpecialTask.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

class TaskManager : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored, searched in list order.
  std::vector<SpecialTask> specialTasks;
  // Run time: the level controller registered with GameManager, taken on the first frame.
  // Without one the reports change nothing.
  engine::ComponentRef<Dunrik_GameController> controller;
  // Run time: names already counted in this scene.
  std::vector<std::string> completedTasks;

  // Completion report: one objective fewer (never below 0), then the controller's check.
  void TaskComplete();
  // Named special task, published as "TaskCompleteNamed". A name counts once; a task of
  // another level met on the walk ends it with nothing recorded or counted; a name that no
  // task carries counts like a plain completion.
  void TaskComplete(const std::string& taskName);
  // Loss report with the failure reason's index; a second one is only warned about.
  void GameLoose(int reasonIndex);
  void PauseTimer();
  void ResumeTimer();

 protected:
  void OnStart() override;

 private:
  bool IsCompleted(const std::string& taskName) const;
  // Fires the tasks of that name; false when a task of another level ended the walk.
  bool RunTasks(const std::string& taskName);
  int CurrentLevel() const;
};
