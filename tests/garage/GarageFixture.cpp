/*
 * Helpers that drive the garage scene through the harness and set up what a test starts from in
 * the game's singletons. The balance, level and record setters initialise the game first, so they
 * may run before Open. The helpers that find scene objects dereference the result at once and so
 * need Open first.
 */
#include "tests/garage/GarageFixture.h"

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/racing/RaceStatistics.h"
#include "platform/vehicle/CarController.h"

void GarageTest::Open() {
  harness.Game().Start("PlayerSelection");
  harness.Game().Frame();
}

Dunrik_PlayerSelection& GarageTest::Screen() {
  return *harness.Engine().FindByPath("GarageController")->GetComponent<Dunrik_PlayerSelection>();
}

void GarageTest::Press(std::string_view path) {
  EXPECT_EQ(harness.Game().Click(path), "") << path;
}

bool GarageTest::Interactable(std::string_view path) {
  const engine::SceneObject* object = harness.Engine().FindByPath(path);
  const auto* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
  // A missing button fails the test here and then counts as not interactable, so the null pointer
  // is never read.
  EXPECT_NE(button, nullptr) << "no button at " << path;
  return button != nullptr && button->interactable;
}

void GarageTest::SetCoins(int coins) {
  GameManager::Instance().InitializeGame(harness.Engine());
  // AddCoin takes a difference, so the balance already held is subtracted: with 1000 coins held,
  // SetCoins(9000) adds 8000, and a lower target passes a negative amount. SetGems works the same
  // way.
  Dunrik_InventoryManager::Instance()->AddCoin(coins - Coins());
}

void GarageTest::SetGems(int gems) {
  GameManager::Instance().InitializeGame(harness.Engine());
  Dunrik_InventoryManager::Instance()->AddGems(gems - Gems());
}

int GarageTest::Coins() const {
  return Dunrik_InventoryManager::Instance()->Coins();
}

int GarageTest::Gems() const {
  return Dunrik_InventoryManager::Instance()->Gems();
}

void GarageTest::WinLevels(std::string_view mode, int levels) {
  GameManager::Instance().InitializeGame(harness.Engine());
  Dunrik_ModeManager& modes = *Dunrik_ModeManager::Instance();
  modes.UnlockMode(mode);
  // With no levels won this passes 1, so the mode opens at its first level.
  modes.UpdateUnlockLevels(mode, levels + 1);
}

PlayerCarSettings& GarageTest::Record(int car) {
  GameManager::Instance().InitializeGame(harness.Engine());
  return (*SaveData::Instance().PlayerCarsettings)[static_cast<std::size_t>(car)];
}

engine::SceneObject& GarageTest::DisplayCar(int car) {
  const engine::SceneObject* holder =
      harness.Engine().FindByPath("Showroom/Turntable/Cars/Car" + std::to_string(car));
  return *holder->Child(0);
}

vehicle::CarController& GarageTest::Controller(int car) {
  return *DisplayCar(car).GetComponent<vehicle::CarController>();
}

engine::Material& GarageTest::Paint(int car) {
  return DisplayCar(car).GetComponent<racing::RaceStatistics>()->MainMat->material;
}

void GarageTest::BrowseTo(int car) {
  // The loops end only when the screen's current car is the one asked for, so the number must be
  // one the arrows can reach.
  while (Screen().current < car) {
    Press("Canvas/NextBtn");
  }
  while (Screen().current > car) {
    Press("Canvas/PrevBtn");
  }
  harness.Game().Frame();
}
