// One entry of a spawner: the template to copy and the node whose placement the copy takes.
// Plain authored data.
#pragma once

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/TemplateRef.h"

struct ObjectInfo {
  engine::TemplateRef objectRef;
  engine::ObjectRef spawnPoint;

  // Authored as {"objectRef": "Props/Crate", "spawnPoint": "Level1/Spawns/A"}.
  static const engine::RecordFields<ObjectInfo>& Fields();
};
