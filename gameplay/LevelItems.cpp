/*
 * Stateless helpers shared by the item components: CanUse gates an item, Held and Spend go through
 * the inventory singleton, and PlaySound goes through the level's source.
 */
#include "gameplay/LevelItems.h"

#include "core/Dunrik_InventoryManager.h"
#include "gameplay/Dunrik_GameController.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace LevelItems {

bool CanUse(const Dunrik_GameController& level) {
  return level.IsPlaying() && !level.InBriefing() && level.GetEngine().Time().TimeScale() > 0.0;
}

int Held(Items item) {
  const Dunrik_InventoryManager* inventory = Dunrik_InventoryManager::Instance();
  const InventoryItem* entry =
      inventory != nullptr ? inventory->FindItem(engine::NameOf(item)) : nullptr;
  return entry != nullptr ? entry->Amount : 0;
}

bool Spend(Items item) {
  // This also guards the call below: Held gives 0 without an inventory, so past this point
  // Instance() was found non-null.
  if (Held(item) < 1) {
    return false;
  }
  Dunrik_InventoryManager::Instance()->UpdateItem(engine::NameOf(item), -1);
  return true;
}

void PlaySound(const Dunrik_GameController& level, const std::string& clip) {
  const engine::ObjectRef& source = level.FX_AudioSource();
  // A missing source object and a source without an AudioSource both end in silence.
  if (auto* audio = source ? source->GetComponent<engine::AudioSource>() : nullptr) {
    audio->PlayOneShot(clip);
  }
}

}  // namespace LevelItems
