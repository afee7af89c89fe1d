/*
 * Compares the window's focus with the previous frame, reads two keys, and fires onPause if the
 * loaded controller reports play and the time scale is above zero.
 */
#include "gameplay/PauseOnBack.h"

#include "gameplay/Dunrik_GameController.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Dialog.h"
#include "platform/engine/Engine.h"

const engine::ComponentType& PauseOnBack::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<PauseOnBack>("PauseOnBack")
          .Field("onPause", &PauseOnBack::onPause);
  return type;
}

void PauseOnBack::OnUpdate() {
  engine::Engine& engine = GetEngine();
  const bool focused = engine.App().IsFocused();
  const bool focusLost = wasFocused_ && !focused;
  // Updated before the early return and the play check, so a focus loss at a moment that allows no
  // pause is used up and does not pause the level later.
  wasFocused_ = focused;
  const bool pausePressed =
      engine.Input().WasPressed(engine::Key::Pause) && engine::Dialog::Topmost(engine) == nullptr;
  if (!focusLost && !pausePressed && !engine.Input().WasPressed(engine::Key::Back)) {
    return;
  }
  const Dunrik_GameController* controller = Dunrik_GameController::Loaded();
  // An ended level keeps its end panel; a paused one is paused already.
  if (controller != nullptr && controller->IsPlaying() && engine.Time().TimeScale() > 0.0) {
    onPause.Invoke();
  }
}
