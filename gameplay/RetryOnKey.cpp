/*
 * Turns a Retry press into a RetryLevel call on the loaded level controller, provided game time is
 * running and no dialog other than retryDialog is topmost.
 */
#include "gameplay/RetryOnKey.h"

#include "gameplay/Dunrik_GameController.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"

const engine::ComponentType& RetryOnKey::StaticType() {
  static const engine::ComponentType type = engine::ComponentType::Define<RetryOnKey>("RetryOnKey")
                                                .Field("retryDialog", &RetryOnKey::retryDialog);
  return type;
}

void RetryOnKey::OnUpdate() {
  engine::Engine& engine = GetEngine();
  // Behind a full-screen advertisement (game time held) the key is the advertisement's.
  if (!engine.Input().WasPressed(engine::Key::Retry) || engine.Time().IsHeld()) {
    return;
  }
  const engine::Dialog* topmost = engine::Dialog::Topmost(engine);
  if (topmost != nullptr && topmost != retryDialog.Get()) {
    return;
  }
  if (Dunrik_GameController* controller = Dunrik_GameController::Loaded()) {
    // Taken only once a controller is there to act on it; a press turned down above stays in the
    // input for others.
    engine.Input().TakePress(engine::Key::Retry);
    controller->RetryLevel();
  }
}
