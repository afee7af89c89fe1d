/*
 * Sets up and observes a played level through the harness. Amounts are read and changed in the
 * live inventory, while Saved reads the file, so a test can tell what is held from what has been
 * written. PutCarInto and Tap run frames themselves, so their effects can be checked as soon as
 * they return.
 */
#include "tests/gameplay/ItemsLevel.h"

#include <gtest/gtest.h>

#include "core/Dunrik_InventoryManager.h"
#include "gameplay/Dunrik_GameController.h"
#include "platform/engine/Collider.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/RaceManager.h"

engine::SceneObject& ItemsLevel::Car() {
  engine::SceneObject* car = harness.LevelController().Racemanager->PlayerCar();
  EXPECT_NE(car, nullptr) << "no player car";
  return *car;
}

int ItemsLevel::Held(Items item) {
  return Dunrik_InventoryManager::Instance()->FindItem(engine::NameOf(item))->Amount;
}

void ItemsLevel::SetHeld(Items item, int amount) {
  // UpdateItem takes a change, not a total: with 3 held and 0 wanted it is passed -3.
  Dunrik_InventoryManager::Instance()->UpdateItem(engine::NameOf(item), amount - Held(item));
}

int ItemsLevel::Saved(Items item) {
  const nlohmann::ordered_json saved = harness.SaveFile();
  for (const auto& entry : saved["items"]) {
    // The file identifies an item by its enum number, whereas the inventory is searched by name.
    if (entry["item"] == static_cast<int>(item)) {
      return entry["Amount"];
    }
  }
  ADD_FAILURE() << "no " << engine::NameOf(item) << " in the save file";
  return -1;
}

void ItemsLevel::PutCarInto(std::string_view zonePath) {
  engine::SceneObject* zone = harness.Engine().FindByPath(zonePath);
  ASSERT_NE(zone, nullptr) << "no zone at " << zonePath;
  // The trigger box may be offset from its object, so the collider's centre is added to the
  // position.
  const glm::vec3 centre = zone->Position() + zone->GetComponent<engine::Collider>()->center;
  Car().GetComponent<engine::Rigidbody>()->Teleport(centre, Car().Rotation());
  harness.Game().Frames(2);
}

std::vector<std::string> ItemsLevel::Sounds() {
  std::vector<std::string> clips;
  for (const engine::OneShot& shot : harness.Engine().Audio().TakeOneShots()) {
    clips.push_back(shot.clip);
  }
  return clips;
}

void ItemsLevel::Tap(engine::Key key) {
  harness.Engine().Input().SetKey(key, true);
  // The press gets a frame of its own before the release; without it the key would be up again
  // before the game looked.
  harness.Game().Frame();
  harness.Engine().Input().SetKey(key, false);
  harness.Game().Frame();
}
