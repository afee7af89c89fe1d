// A run of the game without a window: a hand-driven clock advanced 1/60 s per frame, the
// engine, and the game's component types. Constructing one starts a fresh run, as a new
// process would: the process-wide game state (game manager, save record, roster, advertising
// package) starts over. Frames never sleep. A full-screen advertisement covers the game: it takes
// the back key (engine::BackKey) and every press, as in the window, and the game stands still
// behind it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/WallClock.h"

class HeadlessGame {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit HeadlessGame(std::filesystem::path assetsDir);
  ~HeadlessGame();

  engine::Engine& Engine() { return *engine_; }
  engine::ManualClock& Clock() { return clock_; }
  // For a window run, before its first frame: the wall clock reads the machine's from then on,
  // so a machine that slept or a clock put right counts as it does for the player. Without it
  // the wall clock follows this run's frames from the machine's date and time at the start.
  void UseMachineWallClock() { engine_->Wall().UseSource(machineWallClock_); }

  // Loads the first scene, as the app does at launch.
  void Start(std::string_view firstScene = "SplashScreen");
  // One frame of 1/60 s of real time (game time follows the time scale). Without a screen an
  // interstitial is taken off as soon as it was shown: the game never waits for one.
  void Frame();
  // One frame of the given real time, as a window runs it: the clock, the engine's frame, then
  // the advertising package's timing on the engine's real time.
  void RunFrame(engine::RealSeconds elapsed);
  void Frames(int count);
  // As many frames as make up the given seconds.
  void Wait(double seconds);

  // Presses the button or tick box at the path as the window would: not while a full-screen
  // advertisement covers the screen, nor while a tutorial step's spotlight lies over it.
  // Empty on success, else the reason.
  std::string Click(std::string_view path);

 private:
  engine::ManualClock clock_;
  engine::SystemWallClock machineWallClock_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::Engine> engine_;
};
