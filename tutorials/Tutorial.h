// Base of the steps of a tutorial sequence (TutorialManager): its place in the manager's list
// and the manager, both set by the manager each time it becomes shown. The manager asks its
// current step CheckIfHappening every frame; a step that is done says so through
// CompleteTutorial. A step is an object of its own, hidden until the manager shows it; it lives
// as long as its scene.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

class TutorialManager;

class Tutorial : public engine::Component {
 public:
  // The base's own type, which names it in load errors about a step reference ("'X' has no
  // Tutorial"); it is never authored, each kind of step has a type of its own.
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Every frame while this is the current step; the base does nothing.
  virtual void CheckIfHappening() {}
  // Tells the manager the step is done (TutorialManager::CompletedTutorial), but only while
  // it is the manager's current step: a late call (a click on its button after the step ended,
  // a wait that outlived it) ends no other step and nothing once the sequence is over.
  void CompleteTutorial();
  bool IsCurrent() const;

  // Set by the manager.
  int order = 0;
  engine::ComponentRef<TutorialManager> manager;
};
