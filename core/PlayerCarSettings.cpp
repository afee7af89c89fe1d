#include "core/PlayerCarSettings.h"

bool PlayerCarSettings::TakeFactoryPaint(const engine::Color& main, const engine::Color& emission,
                                         float gloss) {
  // The save file gives a float back exactly as written, so the first paint compares exactly.
  const PlayerCarSettings fresh;
  const bool neverPainted = MainClolor == fresh.MainClolor &&
                            EmmisionClolor == fresh.EmmisionClolor && Shiness == fresh.Shiness;
  if (!neverPainted) {
    return false;
  }
  MainClolor = main;
  EmmisionClolor = emission;
  Shiness = gloss;
  return true;
}
