// One logo option of a car: texture k (an asset path) for the car's logo material k.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/AuthoredValue.h"

namespace vehicle {

struct Logo {
  std::vector<std::string> Logos;

  // Authored as {"Logos": ["textures/logos/star.png", "textures/logos/star.png"]}.
  static const engine::RecordFields<Logo>& Fields();
};

}  // namespace vehicle
