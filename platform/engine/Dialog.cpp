/*
 * Closes a dialog through its button or its event, and finds the dialog drawn last among the
 * loaded scenes. The search walks scenes, roots and children in order and lets each dialog found
 * replace the one before.
 */
#include "platform/engine/Dialog.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace engine {
namespace {

// The last shown dialog of the shown subtree, in draw order.
void FindLastShown(SceneObject& object, Dialog*& last) {
  // An inactive object hides everything under it, so the whole branch is skipped.
  if (!object.ActiveSelf()) {
    return;
  }
  // Recorded before the children are visited, so a dialog nested in this one wins over it.
  if (auto* dialog = object.GetComponent<Dialog>()) {
    last = dialog;
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    FindLastShown(*object.Child(i), last);
  }
}

}  // namespace

const ComponentType& Dialog::StaticType() {
  static const ComponentType type = ComponentType::Define<Dialog>("Dialog")
                                        .Field("closeButton", &Dialog::closeButton)
                                        .Field("onClose", &Dialog::onClose)
                                        .Operation("Close", &Dialog::Close);
  return type;
}

void Dialog::Close() {
  // With a button set, onClose is not invoked from here; closing goes through the button's press.
  if (closeButton) {
    closeButton->Press();
  } else {
    onClose.Invoke();
  }
}

// Returns null when no dialog is shown; a dialog in a later scene beats those in earlier ones.
Dialog* Dialog::Topmost(const Engine& engine) {
  Dialog* last = nullptr;
  for (const Scene* scene : engine.LoadedScenes()) {
    for (std::size_t i = 0; i < scene->RootCount(); ++i) {
      FindLastShown(*scene->Root(i), last);
    }
  }
  return last;
}

}  // namespace engine
