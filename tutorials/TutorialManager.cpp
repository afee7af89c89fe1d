/*
 * Moves through the steps by order number: OnShow numbers them and opens 0, and each
 * CompletedTutorial looks up the current order plus one. A lookup that finds no step ends the run,
 * so after order 2 of three steps, 3 completes it, and an empty list completes at once.
 */
#include "tutorials/TutorialManager.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

const engine::ComponentType& TutorialManager::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<TutorialManager>("TutorialManager")
          .Field("tutorialName", &TutorialManager::tutorialName)
          .Field("frequency", &TutorialManager::frequency)
          .Field("tutorials", &TutorialManager::tutorials)
          .Field("afterEvent", &TutorialManager::afterEvent);
  return type;
}

void TutorialManager::OnShow() {
  if (GetEngine().Settings().GetInt(tutorialName) >= frequency) {
    Owner().SetActive(false);
    return;
  }
  // Cleared before the first step opens, since IsCurrent is false while it is set.
  tutorialsCompleted = false;
  const engine::ComponentRef<TutorialManager> self(Owner().Ref(), this);
  for (std::size_t i = 0; i < tutorials.size(); ++i) {
    if (Tutorial* step = tutorials[i].Get()) {
      step->manager = self;
      step->order = static_cast<int>(i);
    }
  }
  SetNextTutorial(0);
}

void TutorialManager::OnUpdate() {
  // A step that completes in this call changes currentTutorial; its successor is first asked on a
  // later update.
  if (Tutorial* step = currentTutorial.Get()) {
    step->CheckIfHappening();
  }
}

void TutorialManager::CompletedTutorial() {
  if (tutorialsCompleted) {
    return;
  }
  const Tutorial* step = currentTutorial.Get();
  SetNextTutorial(step != nullptr ? step->order + 1 : 0);
}

void TutorialManager::SetNextTutorial(int currentOrder) {
  if (Tutorial* step = currentTutorial.Get()) {
    step->Owner().SetActive(false);
  }
  Tutorial* next = GetTutorialByOrder(currentOrder);
  // Set before the step is shown, so that a step checking IsCurrent as it appears finds itself
  // current.
  currentTutorial = next != nullptr ? engine::ComponentRef<Tutorial>(next->Owner().Ref(), next)
                                    : engine::ComponentRef<Tutorial>();
  if (next != nullptr) {
    next->Owner().SetActive(true);
  } else {
    CompletedAllTutorials();
  }
}

Tutorial* TutorialManager::GetTutorialByOrder(int order) const {
  for (const auto& step : tutorials) {
    if (step && step->order == order) {
      return step.Get();
    }
  }
  return nullptr;
}

void TutorialManager::CompletedAllTutorials() {
  engine::LogInfo("You Have Completed All Tutorials");
  engine::SettingsStore& settings = GetEngine().Settings();
  const int count = settings.GetInt(tutorialName);
  settings.SetInt(tutorialName, count < 1 ? 1 : count + 1);
  // Set before the event runs, so a handler that calls CompletedTutorial changes nothing.
  tutorialsCompleted = true;
  afterEvent.Invoke();
}
