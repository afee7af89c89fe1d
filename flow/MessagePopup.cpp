/*
 * Writes a line into the authored text and shows the panel around it; the notice about pages that
 * failed to open goes through the same Show.
 */
#include "flow/MessagePopup.h"

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

const engine::RecordFields<MessagePopup>& MessagePopup::Fields() {
  static const auto fields =
      engine::RecordFields<MessagePopup>().Field("message", &MessagePopup::message);
  return fields;
}

bool MessagePopup::Show(const std::string& text) const {
  if (!message) {
    return false;
  }
  message->SetText(text);
  // The panel is the text's direct parent; a text without one is still written and still counts as
  // shown.
  if (engine::SceneObject* panel = message->Owner().Parent()) {
    panel->SetActive(true);
  }
  return true;
}

void MessagePopup::ShowFailedOpens(engine::Engine& engine) const {
  const std::vector<std::string> failed = engine.App().TakeFailedOpens();
  if (!failed.empty()) {
    Show("No web browser could open the page. Its address is:\n" + failed.back());
  }
}
