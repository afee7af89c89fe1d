/*
 * Ties the keys of an authored mode definition to the struct's members, in a table built on the
 * first call and reused afterwards.
 */
#include "core/GameModeHandler.h"

const engine::RecordFields<GameModeHandler>& GameModeHandler::Fields() {
  static const auto fields = engine::RecordFields<GameModeHandler>()
                                 .Field("modeType", &GameModeHandler::modeType)
                                 .Field("totalLevels", &GameModeHandler::totalLevels)
                                 .Field("unlockConditions", &GameModeHandler::unlockConditions);
  return fields;
}
