// A spawner: copies each listed template at its spawn point, as top-level objects, when its
// object is shown (if onEnable is set) or when an event calls Instantiate; onCompleteDelay
// seconds of game time later it fires OnComplete. The delayed completion goes on while the
// object is hidden and ends with its removal.
#pragma once

#include <vector>

#include "gameplay/ObjectInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class InstantiateObject : public engine::Component {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // Authored.
  bool onEnable = false;
  std::vector<ObjectInfo> gameObjects;
  float onCompleteDelay = 0.0f;  // game seconds
  engine::Event OnComplete;

  // Creates the copies in list order (an entry without a template or spawn point is skipped),
  // then schedules Complete; an empty list still schedules it.
  void Instantiate();
  void Complete();

 protected:
  void OnShow() override;

 private:
  void Spawn(const ObjectInfo& info);
};
