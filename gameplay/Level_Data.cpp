/*
 * Ties the names of a level's authored fields to the struct's members, in one table that is built
 * on the first call and shared by later ones.
 */
#include "gameplay/Level_Data.h"

const engine::RecordFields<Level_Data>& Level_Data::Fields() {
  // Each string is paired with a member pointer, so renaming a member does not change the authored
  // name; that changes only with the string.
  static const auto fields = engine::RecordFields<Level_Data>()
                                 .Field("LevelObject", &Level_Data::LevelObject)
                                 .Required("SpawnContainer", &Level_Data::SpawnContainer)
                                 .Required("Route", &Level_Data::Route)
                                 .Field("levelObjective", &Level_Data::levelObjective)
                                 .Field("Items", &Level_Data::Items)
                                 .Field("Objectives", &Level_Data::Objectives)
                                 .Field("isTimeBased", &Level_Data::isTimeBased)
                                 .Field("Minutes", &Level_Data::Minutes)
                                 .Field("Seconds", &Level_Data::Seconds)
                                 .Field("RivalSkill", &Level_Data::RivalSkill)
                                 .Field("GiveReward", &Level_Data::GiveReward)
                                 .Field("RewardLevels", &Level_Data::RewardLevels);
  // Returning a reference is sound because the static table outlives the call.
  return fields;
}
