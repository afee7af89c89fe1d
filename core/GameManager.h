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
};
