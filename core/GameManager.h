// The one record of the running game's state between screens, and the one-time start-up.
// A plain object: created on first access, lives to the end of the process and is never
// reset by the game; none of its fields is saved.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Engine;
}

class GameManager {
 public:
  static GameManager& Instance();
  // A fresh process: the next Instance() starts from the initial values again. Hosts call it
  // when they start a new run in the same process (tests, benchmarks).
  static void ResetInstance();

  bool Initialized = false;
  int CurrentLevel = 1;
  int CurrentTyres = 0;
  std::string CurrentMode = "Default";
  std::optional<std::string> GameStatus;  // "Loose" once the level being played is lost
  int Objectives = 0;
  bool SessionAd = false;
  bool EditorSession = false;

  // Once per process: loads or creates the save file, then creates the mode manager and the
  // inventory manager from their resources. Later calls do nothing.
  void InitializeGame(engine::Engine& engine);

  // Reports of the level being played, for code that has no task manager at hand. They reach
  // the level controller of the scene object tagged "GameController"; when there is none they
  // log an error and change nothing.
  // One objective met: Objectives drops by 1 (never below 0), then the controller's check.
  void TaskComplete(engine::Engine& engine);
  // The level is lost for the reason with that index; a second loss is only warned about.
  void GameLoose(engine::Engine& engine, int reasonIndex);
  // Stop and restart the level countdown.
  void PauseTimer(engine::Engine& engine);
  void ResumeTimer(engine::Engine& engine);
};
