/*
 * Offarrow only starts the DelayOff routine and returns; the routine waits, then deactivates the
 * owner. A wait that ends on an already hidden arrow just sets it inactive again.
 */
#include "gameplay/OFFArrow.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/SceneObject.h"

const engine::ComponentType& OFFArrow::StaticType() {
  static const engine::ComponentType type = engine::ComponentType::Define<OFFArrow>("OFFArrow")
                                                .Operation("Offarrow", &OFFArrow::Offarrow);
  return type;
}

void OFFArrow::Offarrow() {
  StartRoutine(DelayOff());
}

engine::Routine OFFArrow::DelayOff() {
  co_await engine::WaitForRealSeconds(engine::RealSeconds{kOffDelaySeconds});
  Owner().SetActive(false);
}
