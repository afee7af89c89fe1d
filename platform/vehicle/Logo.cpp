/*
 * Describes the record's texture list for authored data, built on first use.
 */
#include "platform/vehicle/Logo.h"

namespace vehicle {

const engine::RecordFields<Logo>& Logo::Fields() {
  static const auto fields = engine::RecordFields<Logo>().Field("Logos", &Logo::Logos);
  return fields;
}

}  // namespace vehicle
