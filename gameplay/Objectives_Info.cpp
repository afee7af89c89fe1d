/*
 * Ties each authored name to its member in a single table that is built on the first call and then
 * reused.
 */
#include "gameplay/Objectives_Info.h"

const engine::RecordFields<Objectives_Info>& Objectives_Info::Fields() {
  static const auto fields = engine::RecordFields<Objectives_Info>()
                                 .Field("FinishPoint", &Objectives_Info::FinishPoint)
                                 .Field("Instruction", &Objectives_Info::Instruction);
  return fields;
}
