// Marks a panel as a dialog: while it is shown, a press of the back key (Escape, a gamepad's B,
// the device's back key) closes the topmost shown dialog before anything behind it hears the
// key (BackKey). The close action is authored: closeButton, a control of the panel that the
// key presses as a click would (its "No", "Close" or "Resume"), or else the onClose event. A
// dialog with neither keeps the key from the screen behind it and stays up (a loading panel,
// a question that must be answered). The window draws the top banner beneath shown dialogs.
//
//   {"type": "Dialog", "closeButton": "Canvas/HelpScreen/Close"}
#pragma once

#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ObjectRef.h"

namespace engine {

class Engine;

class Dialog : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  // Authored, both optional.
  ComponentRef<Button> closeButton;
  Event onClose;

  // The close action: closeButton pressed (nothing when it is hidden or not interactable),
  // else onClose fired; a dialog with neither stays as it is.
  void Close();

  // The shown dialog drawn last, over the others (loaded scenes in order, depth first, later
  // siblings on top); nullptr when none is shown. Walks the shown objects at every call.
  static Dialog* Topmost(const Engine& engine);
};

}  // namespace engine
