/*
 * Spends a back press on one taker at most, returning once the cover has claimed it.
 */
#include "platform/engine/BackKey.h"

#include "platform/engine/Dialog.h"
#include "platform/engine/Engine.h"

namespace engine {

void BackKey::Route(Engine& engine) const {
  InputState& input = engine.Input();
  if (!input.WasPressed(Key::Back)) {
    return;
  }
  // Asked only after a press is certain, because asking may itself act on it.
  if (cover_ && cover_()) {
    input.TakePress(Key::Back);
    return;
  }
  if (Dialog* dialog = Dialog::Topmost(engine)) {
    input.TakePress(Key::Back);
    dialog->Close();
  }
}

}  // namespace engine
