// A tutorial step that ends when its button is clicked. The button is named by its path and
// found when the step is first shown, or on its first frame (a list entry that its screen makes
// when it starts is there by then); the handler attached to it completes this step only, and
// only while it is current. As the step's spotlight lets no other control take a press, the step
// never waits on a button that cannot be pressed: one whose button is not there on its first
// frame ends then, with an error line, and one whose button is hidden or not interactable in a
// frame while it is current (browsing on from the last car) ends then, with a warning.
#pragma once

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/ObjectRef.h"
#include "tutorials/Tutorial.h"

class ButtonTutorial : public Tutorial {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored: the path of the button that ends the step.
  std::string btn;

  void CheckIfHappening() override;

 protected:
  // Once, when the step is first shown.
  void OnCreate() override;

 private:
  // Finds the button and attaches the handler, once; false when there is no button there.
  bool Attach();
  // The attached button is shown and interactable.
  bool CanBePressed() const;

  engine::ComponentRef<engine::Button> button_;
};
