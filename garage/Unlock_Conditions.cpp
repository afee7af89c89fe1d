/*
 * Maps authored names to one requirement's fields through a table built on first use; only
 * requiredType is registered as required.
 */
#include "garage/Unlock_Conditions.h"

const engine::RecordFields<Unlock_Conditions>& Unlock_Conditions::Fields() {
  static const auto fields = engine::RecordFields<Unlock_Conditions>()
                                 .Required("requiredType", &Unlock_Conditions::requiredType)
                                 .Field("amount", &Unlock_Conditions::amount)
                                 .Field("info", &Unlock_Conditions::info);
  return fields;
}
