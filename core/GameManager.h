// The one record of the running game's state between screens, and the one-time start-up.
// A plain object: created on first access, lives to the end of the process and is never
// reset by the game; none of its fields is saved.
#pragma once

#include <optional>
#include <string>

#include "core/ActiveLevel.h"
#include "core/DrivingLesson.h"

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
  // Views of the level being played, which owns them: "Loose" once it is lost, and the
  // objectives still open. None and 0 while no level is loaded.
  std::optional<std::string> GameStatus() const;
  int Objectives() const;
  bool SessionAd = false;
  bool EditorSession = false;

  // Once per process: loads or creates the save file, then creates the mode manager and the
  // inventory manager from their resources. Later calls do nothing, so every screen's start
  // and every manager's set-up calls it, and whichever runs first starts the game.
  void InitializeGame(engine::Engine& engine);

  // The level controller of the loaded gameplay scene registers itself from its creation to
  // its removal. A later registration replaces an earlier one; unregistering a level that is
  // not the registered one changes nothing.
  void RegisterLevel(ActiveLevel& level);
  void UnregisterLevel(const ActiveLevel& level);
  // The registered level, or nullptr while no gameplay scene is loaded.
  ActiveLevel* Level() const { return level_; }
  // The driving lesson of the level being played registers itself the same way, while it
  // watches the car; nullptr without one.
  void RegisterLesson(DrivingLesson& lesson) { lesson_ = &lesson; }
  void UnregisterLesson(const DrivingLesson& lesson);
  DrivingLesson* Lesson() const { return lesson_; }

  // Reports of the level being played, for code that has no task manager at hand; they forward
  // to the registered level's run (LevelRun). Without one they log an error and change nothing.
  // One objective met: Objectives drops by 1 (never below 0), then the controller's check.
  void TaskComplete();
  // The level is lost for the reason with that index; a second loss is only warned about.
  void GameLoose(int reasonIndex);
  // Stop and restart the level countdown.
  void PauseTimer();
  void ResumeTimer();

 private:
  // The registered level's run; nullptr, with an error line, without one.
  LevelRun* LoadedRun() const;

  ActiveLevel* level_ = nullptr;
  DrivingLesson* lesson_ = nullptr;
};
