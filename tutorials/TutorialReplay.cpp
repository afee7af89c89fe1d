/*
 * Writes 0 under each listed settings key; TutorialManager reads its count when it is shown, so a
 * sequence already on screen carries on as it was.
 */
#include "tutorials/TutorialReplay.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"

const engine::ComponentType& TutorialReplay::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<TutorialReplay>("TutorialReplay")
          .RequiredField("tutorialNames", &TutorialReplay::tutorialNames)
          .Operation("Replay", &TutorialReplay::Replay);
  return type;
}

void TutorialReplay::Replay() {
  for (const std::string& name : tutorialNames) {
    GetEngine().Settings().SetInt(name, 0);
  }
}
