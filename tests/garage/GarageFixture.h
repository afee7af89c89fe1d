// A run of the shipped garage scene, driven as a player drives it: its controls pressed through
// the window's call, the clock advanced frame by frame, the balances and mode progress set as
// won levels would leave them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/PlayerCarSettings.h"
#include "garage/Dunrik_PlayerSelection.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/GameHarness.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine

namespace vehicle {
class CarController;
}

class GarageTest : public ::testing::Test {
 protected:
  // Loads the garage; its first frame (the cars' lock states, the car on show) runs too.
  void Open();
  Dunrik_PlayerSelection& Screen();
  // Presses the control at the path; fails the test when it cannot be pressed.
  void Press(std::string_view path);
  std::string Text(std::string_view path) { return harness.TextAt(path); }
  bool Shown(std::string_view path) { return harness.IsShown(path); }
  bool Interactable(std::string_view path);

  // The balances, as won levels or purchases elsewhere would leave them.
  void SetCoins(int coins);
  void SetGems(int gems);
  int Coins() const;
  int Gems() const;
  // Levels won in a mode: its unlocked level is one more, and the mode is open.
  void WinLevels(std::string_view mode, int levels);

  // The car's save record, the save file read first when the game has not started yet.
  PlayerCarSettings& Record(int car);
  // The display car of car number car, and its parts.
  engine::SceneObject& DisplayCar(int car);
  vehicle::CarController& Controller(int car);
  engine::Material& Paint(int car);
  // Browses from the car on show to the car with the number, with the arrow controls.
  void BrowseTo(int car);

  GameHarness harness;
  engine::ScopedLogCapture log;
};
