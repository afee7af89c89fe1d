/*
 * Offers Collect as a named operation that takes effect once, since collected_ is set by the first
 * call and not cleared again.
 */
#include "gameplay/CoinPickup.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/SceneObject.h"

const engine::ComponentType& CoinPickup::StaticType() {
  static const engine::ComponentType type = engine::ComponentType::Define<CoinPickup>("CoinPickup")
                                                .Operation("Collect", &CoinPickup::Collect);
  return type;
}

void CoinPickup::Collect() {
  if (collected_) {
    return;
  }
  collected_ = true;
  Owner().SetActive(false);
}
