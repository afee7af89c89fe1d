/*
 * Ties the authored sound keys to their members; the table is a function-local static, so the
 * returned reference stays valid for later calls.
 */
#include "gameplay/SFX_Objects.h"

const engine::RecordFields<SFX_Objects>& SFX_Objects::Fields() {
  static const auto fields = engine::RecordFields<SFX_Objects>()
                                 .Field("BGMusicLoops", &SFX_Objects::BGMusicLoops)
                                 .Field("LevelCompleteSFX", &SFX_Objects::LevelCompleteSFX)
                                 .Field("LevelFailedSFX", &SFX_Objects::LevelFailedSFX)
                                 .Field("CountDown", &SFX_Objects::CountDown);
  return fields;
}
