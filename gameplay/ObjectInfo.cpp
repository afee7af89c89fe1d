/*
 * Maps the authored names to the members in one table, built on the first call and shared
 * afterwards.
 */
#include "gameplay/ObjectInfo.h"

const engine::RecordFields<ObjectInfo>& ObjectInfo::Fields() {
  static const auto fields = engine::RecordFields<ObjectInfo>()
                                 .Field("objectRef", &ObjectInfo::objectRef)
                                 .Field("spawnPoint", &ObjectInfo::spawnPoint);
  return fields;
}
