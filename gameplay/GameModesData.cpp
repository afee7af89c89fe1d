/*
 * Ties the authored keys of a mode record to its members, in a table that is built on the first
 * call and returned by reference from then on.
 */
#include "gameplay/GameModesData.h"

const engine::RecordFields<GameModesData>& GameModesData::Fields() {
  static const auto fields = engine::RecordFields<GameModesData>()
                                 .Field("modeType", &GameModesData::modeType)
                                 .Field("modeObject", &GameModesData::modeObject)
                                 .Field("modeSpawnPoints", &GameModesData::modeSpawnPoints)
                                 .Field("alertObject", &GameModesData::alertObject)
                                 .Field("levels", &GameModesData::levels);
  return fields;
}
