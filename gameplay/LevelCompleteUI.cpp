/*
 * Ties the authored field names of a completion panel to the struct's members, so that its texts,
 * rows and reward kind can be set from authored data; no row is filled or shown here.
 */
#include "gameplay/LevelCompleteUI.h"

const engine::RecordFields<LevelCompleteUI>& LevelCompleteUI::Fields() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const auto fields = engine::RecordFields<LevelCompleteUI>()
                                 .Field("coinsEarned", &LevelCompleteUI::coinsEarned)
                                 .Field("gemsEarned", &LevelCompleteUI::gemsEarned)
                                 .Field("timeSpent", &LevelCompleteUI::timeSpent)
                                 .Field("adRewardType", &LevelCompleteUI::adRewardType)
                                 .Field("timeRow", &LevelCompleteUI::timeRow)
                                 .Field("placeRow", &LevelCompleteUI::placeRow)
                                 .Field("placeText", &LevelCompleteUI::placeText)
                                 .Field("recordRow", &LevelCompleteUI::recordRow)
                                 .Field("runTime", &LevelCompleteUI::runTime)
                                 .Field("bestTime", &LevelCompleteUI::bestTime)
                                 .Field("newBest", &LevelCompleteUI::newBest);
  return fields;
}
