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

  bool operator==(const PlayerCarSettings&) const = default;
};
