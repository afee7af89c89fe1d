#include "gameplay/LevelInstruction.h"

#include "platform/engine/ComponentType.h"

const engine::ComponentType& LevelInstruction::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<LevelInstruction>("LevelInstruction")
          .Field("delay", &LevelInstruction::delay)
          .Field("okBtn", &LevelInstruction::okBtn)
          .Field("objectiveText", &LevelInstruction::objectiveText)
          .Operation("ShowObjective", &LevelInstruction::ShowObjective);
  return type;
}

void LevelInstruction::ShowObjective(const std::string& /*objective*/) {}
