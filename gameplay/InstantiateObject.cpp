/*
 * Spawns a list of templates through the engine and reports completion later through an event.
 * OnShow and the Instantiate operation share one path: Instantiate hands each entry to Spawn, then
 * sets a delayed call to Complete, which fires OnComplete.
 */
#include "gameplay/InstantiateObject.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"

const engine::ComponentType& InstantiateObject::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<InstantiateObject>("InstantiateObject")
          .Field("onEnable", &InstantiateObject::onEnable)
          .Field("gameObjects", &InstantiateObject::gameObjects)
          .Field("onCompleteDelay", &InstantiateObject::onCompleteDelay)
          .Field("OnComplete", &InstantiateObject::OnComplete)
          .Operation("Instantiate", &InstantiateObject::Instantiate)
          .Operation("Complete", &InstantiateObject::Complete);
  return type;
}

void InstantiateObject::OnShow() {
  if (onEnable) {
    Instantiate();
  }
}

void InstantiateObject::Instantiate() {
  for (const ObjectInfo& info : gameObjects) {
    Spawn(info);
  }
  // No earlier call is remembered or cancelled here, so calling Instantiate twice spawns two sets
  // and schedules two completions.
  CallAfter(engine::GameSeconds{onCompleteDelay}, [this] { Complete(); });
}

void InstantiateObject::Spawn(const ObjectInfo& info) {
  // An incomplete entry is dropped before its references are used below; the rest of the list
  // still spawns.
  if (!info.objectRef || !info.spawnPoint) {
    return;
  }
  const engine::Engine::Placement placement{info.spawnPoint->Position(),
                                            info.spawnPoint->Rotation()};
  GetEngine().Instantiate(*info.objectRef.source, nullptr, placement);
}

void InstantiateObject::Complete() {
  OnComplete.Invoke();
}
