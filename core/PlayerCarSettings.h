// Customisation of one car, as kept in the save file.
#pragma once

#include <vector>

#include "platform/engine/Color.h"

struct PlayerCarSettings {
  std::vector<int> UnlockedWheels;
  std::vector<int> UnlockedTextures;
  int Wheels = 0;
  float Shiness = 0.5f;
  engine::Color MainClolor{0.01f, 0.01f, 0.0f, 1.0f};
  engine::Color EmmisionClolor{0.01f, 0.01f, 0.0f, 1.0f};

  // A car never painted still holds the first paint above, almost black: it takes the paint its
  // model leaves the factory with instead. Every place a car's paint is read (the garage, a
  // level) goes through this first, so a car is shown and driven in the same colours whichever
  // it meets first. True when the record changed (the caller saves it); a painted record is
  // kept as it is.
  bool TakeFactoryPaint(const engine::Color& main, const engine::Color& emission, float gloss);

  bool operator==(const PlayerCarSettings&) const = default;
};
