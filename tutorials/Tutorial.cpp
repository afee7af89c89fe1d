/*
 * Lets a step end itself only while its manager's run is open and points at this very object, so a
 * step without a manager is never current.
 */
#include "tutorials/Tutorial.h"

#include "platform/engine/ComponentType.h"
#include "tutorials/TutorialManager.h"

const engine::ComponentType& Tutorial::StaticType() {
  static const engine::ComponentType type = engine::ComponentType::Define<Tutorial>("Tutorial");
  return type;
}

bool Tutorial::IsCurrent() const {
  const TutorialManager* owner = manager.Get();
  return owner != nullptr && !owner->tutorialsCompleted && owner->currentTutorial.Get() == this;
}

void Tutorial::CompleteTutorial() {
  if (IsCurrent()) {
    manager->CompletedTutorial();
  }
}
