/*
 * Ties the authored names "modeType" and "levels" to the struct's members in one table, built on
 * the first call.
 */
#include "core/ModeUnlockConditions.h"

const engine::RecordFields<ModeUnlockConditions>& ModeUnlockConditions::Fields() {
  static const auto fields = engine::RecordFields<ModeUnlockConditions>()
                                 .Field("modeType", &ModeUnlockConditions::modeType)
                                 .Field("levels", &ModeUnlockConditions::levels);
  return fields;
}
