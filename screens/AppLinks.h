// The web addresses the game opens, authored in the resource "Settings/AppLinks".
#pragma once

#include <string>

#include "platform/engine/AuthoredValue.h"

namespace engine {
class Engine;
}

struct AppLinks {
  std::string privacyPolicyUrl;
  // The store's details page of this app: the identifier goes into its "id" query value.
  std::string storeDetailsUrl;
  // The publisher's page in the store, with the publisher identifier as its "id" value.
  std::string storePublisherUrl;
  std::string packageIdentifier;
  std::string publisherIdentifier;

  static const engine::RecordFields<AppLinks>& Fields();
  // Reads the resource; a missing or faulty one is logged and gives empty addresses, which
  // the device refuses to open.
  static AppLinks Load(engine::Engine& engine);
};
