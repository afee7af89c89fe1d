#include "economy/RewardsDatabase.h"

#include <string>

#include "platform/engine/Engine.h"

const engine::RecordFields<RewardsDatabase>& RewardsDatabase::Fields() {
  static const auto fields =
      engine::RecordFields<RewardsDatabase>().Field("rewards", &RewardsDatabase::rewards);
  return fields;
}

void engine::AuthoredReader<RewardsDatabase>::Read(const Json& json, RewardsDatabase& out,
                                                   LoadContext& context) {
  if (!json.is_string()) {
    context.Fail("expected the path of a reward table resource");
    return;
  }
  const std::string path = json.get<std::string>();
  // The resource load reports its own cause; the load error names the place.
  const Json* table = context.GetEngine().Assets().LoadData(path);
  if (table == nullptr) {
    context.Fail("no reward table '" + path + "'");
    return;
  }
  // Faults inside the table name the resource and the entry, after the place that names it.
  LoadContext own(context.GetEngine(), "reward table '" + path + "'");
  RewardsDatabase::Fields().Read(*table, out, own);
  for (const std::string& error : own.Errors()) {
    context.Fail(error);
  }
}
