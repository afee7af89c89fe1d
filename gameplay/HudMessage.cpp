/*
 * Puts a line of text on a panel and hides the panel again after a stretch of game time.
 */
#include "gameplay/HudMessage.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/SceneObject.h"

const engine::ComponentType& HudMessage::StaticType() {
  static const engine::ComponentType type = engine::ComponentType::Define<HudMessage>("HudMessage")
                                                .Field("panel", &HudMessage::panel)
                                                .Field("text", &HudMessage::text)
                                                .Field("seconds", &HudMessage::seconds)
                                                .Operation("Show", &HudMessage::Show);
  return type;
}

void HudMessage::Show(const std::string& line) {
  if (text) {
    text->SetText(line);
  }
  engine::SetShown(panel, true);
  // Drops the hide still pending from an earlier message: with 3 seconds set, a second message at
  // second 2 stays until 5 instead of vanishing at 3.
  CancelCalls();
  CallAfter(engine::GameSeconds{seconds}, [this] { engine::SetShown(panel, false); });
}
