// A headless run of the small authored gameplay scene tests/fixtures/scenes/GameplayLevels.json
// with the shipped resources (the mode and inventory managers), the data directory in a
// temporary folder and two stand-in car templates, "CarA" and "CarB" (tagged "Player": a
// floating box body, no engine). Load builds the scene; tests change its authored data before the
// first frame, in which the level controller sets the level up.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/HeadlessGame.h"
#include "gameplay/Dunrik_GameController.h"
#include "platform/engine/Resources.h"
#include "tests/fixtures/TempDataDir.h"

class GameplayFixture {
 public:
  // Indexes of the scene's mode records.
  static constexpr int kDefault = 0;  // five levels (see the scene)
  static constexpr int kEndless = 1;  // twelve race levels
  static constexpr int kSimulatorA = 2;
  static constexpr int kSimulatorB = 3;  // a second Simulator record, never played

  GameplayFixture();
  ~GameplayFixture();

  HeadlessGame& Game() { return *game_; }
  engine::Engine& Engine() { return game_->Engine(); }

  // Starts the game state, chooses the mode and the level and loads the scene, with CarA and
  // CarB as player cars 0 and 1. No frame has run yet.
  void Load(std::string_view mode, int level);
  // Load, then the first frame.
  void Play(std::string_view mode, int level);

  Dunrik_GameController& Controller();
  // The authored record of a level (1-based) of a mode record.
  Level_Data& AuthoredLevel(int modeRecord, int level);
  racing::RaceManager& Races();

  void Frame() { game_->Frame(); }
  void Frames(int count) { game_->Frames(count); }
  void Wait(double seconds) { game_->Wait(seconds); }

  // Puts the player's car into the zone at the path and runs the physics of two frames.
  void DriveInto(std::string_view zonePath);

  std::string TextAt(std::string_view path);
  bool IsShown(std::string_view path);
  nlohmann::ordered_json SaveFile() const;
  int Coins() const;
  int Gems() const;

 private:
  TempDataDir dataDir_;  // first: outlives the run, whose teardown may save
  std::filesystem::path assetsDir_;
  engine::Template carA_;  // outlive the run, whose race manager holds the chosen one
  engine::Template carB_;
  std::unique_ptr<HeadlessGame> game_;
};
