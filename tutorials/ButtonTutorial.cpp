/*
 * Completes a tutorial step when the button at its path is clicked. The button is looked up on
 * creation and, if it was not there yet, again when the step is checked. A step whose button is
 * missing, hidden or not interactable completes itself with a log entry, so the player is not left
 * waiting for a press that cannot come.
 */
#include "tutorials/ButtonTutorial.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

const engine::ComponentType& ButtonTutorial::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<ButtonTutorial>("ButtonTutorial")
          .RequiredField("btn", &ButtonTutorial::btn);
  return type;
}

// A failed lookup is no error yet, as CheckIfHappening tries again.
void ButtonTutorial::OnCreate() {
  Attach();
}

void ButtonTutorial::CheckIfHappening() {
  if (!Attach()) {
    engine::LogError("The tutorial step '" + Owner().Path() + "' has no button at '" + btn +
                     "'; it ends at once");
    CompleteTutorial();
    return;
  }
  if (!CanBePressed()) {
    engine::LogWarning("The tutorial step '" + Owner().Path() + "' points at '" + btn +
                       "', which cannot be pressed; it ends at once");
    CompleteTutorial();
  }
}

bool ButtonTutorial::CanBePressed() const {
  const engine::Button* button = button_.Get();
  return button != nullptr && button->Owner().ActiveInHierarchy() && button->interactable;
}

bool ButtonTutorial::Attach() {
  // Both callers come through here, and a second handler on the button would complete the step
  // twice for one click.
  if (button_) {
    return true;
  }
  engine::SceneObject* object = GetEngine().FindByPath(btn);
  engine::Button* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) {
    return false;
  }
  button_ = engine::ComponentRef<engine::Button>(object->Ref(), button);
  // First, as the button's own calls may leave the screen at once; the step may go before
  // its button does, so the handler holds it by reference.
  button->onClick.AddFirstAction(
      [self = engine::ComponentRef<ButtonTutorial>(Owner().Ref(), this)] {
        if (ButtonTutorial* step = self.Get()) {
          step->CompleteTutorial();
        }
      });
  return true;
}
