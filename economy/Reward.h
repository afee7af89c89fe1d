// One day of the daily reward table: an amount of an inventory item and the icon its tile shows.
// Plain authored data: {"item": "Coins", "sprite": "textures/ui/coin.png", "amount": 100}.
#pragma once

#include <string>

#include "core/Items.h"
#include "platform/engine/AuthoredValue.h"

struct Reward {
  Items item = Items::Coins;
  std::string sprite;  // an asset path, as an image's picture
  int amount = 0;

  static const engine::RecordFields<Reward>& Fields();
};
