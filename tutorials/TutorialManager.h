// A tutorial's step sequence on a screen: shows its steps one at a time in list order, each
// until it is done (ButtonTutorial: its button clicked; InstructionTutorial: its time over),
// and counts every run that completes in the settings store under tutorialName. Once the count
// reaches frequency the sequence is no longer shown.
// Runs from step 0 each time its object becomes shown; a run left before it completes (the
// screen closes) is not counted. Lives as long as its scene.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ObjectRef.h"
#include "tutorials/Tutorial.h"

class TutorialManager : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  std::string tutorialName;  // the settings key of the completed runs' count (0 when absent)
  int frequency = 1;
  std::vector<engine::ComponentRef<Tutorial>> tutorials;  // the steps, in order
  engine::Event afterEvent;                               // run once per completed run

  // Run time.
  engine::ComponentRef<Tutorial> currentTutorial;  // the step shown now; empty when none
  bool tutorialsCompleted = false;                 // the run under way has completed

  // The current step is done: the next one follows, or the run completes. Nothing once the run
  // has completed.
  void CompletedTutorial();
  // Hides the current step and shows the one at currentOrder; completes the run when there is
  // none.
  void SetNextTutorial(int currentOrder);
  // The first step whose order is order; nullptr when none is.
  Tutorial* GetTutorialByOrder(int order) const;
  // Logs "You Have Completed All Tutorials", counts the run (a count below 1 becomes 1) and
  // runs afterEvent.
  void CompletedAllTutorials();

 protected:
  // Every showing: hides the manager at once when its count is reached, else starts at step 0.
  void OnShow() override;
  // Every frame: asks the current step CheckIfHappening.
  void OnUpdate() override;
};
