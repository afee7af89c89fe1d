/*
 * Ties the authored keys Icon and Reason to their members, in a table built once.
 */
#include "gameplay/GameOver.h"

const engine::RecordFields<GameOver>& GameOver::Fields() {
  static const auto fields = engine::RecordFields<GameOver>()
                                 .Field("Icon", &GameOver::Icon)
                                 .Field("Reason", &GameOver::Reason);
  return fields;
}
