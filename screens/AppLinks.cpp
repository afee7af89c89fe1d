/*
 * Fills an AppLinks record from its authored resource by way of the field table in Fields. Load
 * always hands back a record by value, so callers need no null check.
 */
#include "screens/AppLinks.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

const engine::RecordFields<AppLinks>& AppLinks::Fields() {
  static const auto fields = engine::RecordFields<AppLinks>()
                                 .Field("privacyPolicyUrl", &AppLinks::privacyPolicyUrl)
                                 .Field("storeDetailsUrl", &AppLinks::storeDetailsUrl)
                                 .Field("storePublisherUrl", &AppLinks::storePublisherUrl)
                                 .Field("packageIdentifier", &AppLinks::packageIdentifier)
                                 .Field("publisherIdentifier", &AppLinks::publisherIdentifier);
  return fields;
}

AppLinks AppLinks::Load(engine::Engine& engine) {
  AppLinks links;
  const nlohmann::json* data = engine.Assets().LoadData("Settings/AppLinks");
  if (data == nullptr) {
    return links;
  }
  engine::LoadContext context(engine, "resource 'Settings/AppLinks'");
  engine::ReadAuthored(*data, links, context);
  // Faults gather in the context during the read, so every one is logged rather than just the
  // first, and links is returned either way.
  for (const std::string& error : context.Errors()) {
    engine::LogError("Cannot read " + error);
  }
  return links;
}
