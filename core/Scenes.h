// The six screens. Each is a scene named exactly like its member and loaded by that name.
#pragma once

#include <array>
#include <string_view>

#include "platform/engine/EnumNames.h"

enum class Scenes {
  SplashScreen,
  MainMenu,
  ModeSelection,
  LevelSelection,
  PlayerSelection,
  GamePlay
};

template <>
struct engine::EnumNames<Scenes> {
  static constexpr std::array<std::string_view, 6> kNames = {
      "SplashScreen", "MainMenu", "ModeSelection", "LevelSelection", "PlayerSelection", "GamePlay"};
};
