// Compile-time constants of the game.
#pragma once

struct GameSettings {
  // Number of cars; the save record holds one settings record per car, cars numbered 0 to 4.
  static constexpr int TOTALPLAYERS = 5;
  // Declared for reference; the mode definitions decide levels and modes.
  static constexpr int TOTALLEVELS = 10;
  static constexpr int TOTALMODES = 1;
};
