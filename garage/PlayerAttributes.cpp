/*
 * Builds, on the first call, the table that ties authored names to a garage car's fields, and
 * returns that same table afterwards. PaintMat, LogoMats and Logos have no entry, because they
 * come from the display car.
 */
#include "garage/PlayerAttributes.h"

const engine::RecordFields<PlayerAttributes>& PlayerAttributes::Fields() {
  // Only the holder and the car template are registered as required.
  static const auto fields = engine::RecordFields<PlayerAttributes>()
                                 .Field("Name", &PlayerAttributes::Name)
                                 .Required("PlayerObject", &PlayerAttributes::PlayerObject)
                                 .Required("CarModel", &PlayerAttributes::CarModel)
                                 .Field("Speed", &PlayerAttributes::Speed)
                                 .Field("Handling", &PlayerAttributes::Handling)
                                 .Field("Acceleration", &PlayerAttributes::Acceleration)
                                 .Field("Locked", &PlayerAttributes::Locked)
                                 .Field("modeType", &PlayerAttributes::modeType)
                                 .Field("conditions", &PlayerAttributes::conditions);
  return fields;
}
