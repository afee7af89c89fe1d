#include "tutorials/InstructionTutorial.h"

#include "platform/engine/ComponentType.h"

const engine::ComponentType& InstructionTutorial::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<InstructionTutorial>("InstructionTutorial")
          .Field("showTime", &InstructionTutorial::showTime);
  return type;
}

void InstructionTutorial::OnShow() {
  started = false;
}

void InstructionTutorial::CheckIfHappening() {
  if (started) {
    return;
  }
  started = true;
  // A routine, so that hiding the step (it is left) drops the wait with it.
  StartRoutine(EndAfterShowTime());
}

engine::Routine InstructionTutorial::EndAfterShowTime() {
  co_await engine::WaitForSeconds(engine::GameSeconds{showTime});
  CompleteTutorial();
}
