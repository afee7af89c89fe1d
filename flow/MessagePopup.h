// A screen's message pop-up: a panel, marked as a dialog whose OK control hides it, holding one
// message text. A screen holds one as its member `popup` and binds its field flat
// (`.Part(&Self::popup)`), so the scene authors "message": the text whose parent is the panel.
// Lives as long as its screen.
#pragma once

#include <string>

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

namespace engine {
class Engine;
}

struct MessagePopup {
  engine::ComponentRef<engine::Text> message;

  static const engine::RecordFields<MessagePopup>& Fields();

  // Writes the text and shows the panel; false when the screen has no pop-up.
  bool Show(const std::string& text) const;
  // Every frame: tells the player of a web address the device could not open, with the address
  // to type into a browser by hand (the last one, when several failed since the last frame).
  void ShowFailedOpens(engine::Engine& engine) const;
};
