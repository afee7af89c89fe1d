/*
 * Ties the level controller to the life of its scene. It registers with GameManager on creation,
 * sets the level up on start, watches each frame for the end of the briefing and unregisters on
 * removal. Loaded reads that registration back, which is how components such as the autopilot
 * reach the controller.
 */
#include "gameplay/Dunrik_GameController.h"

#include "core/GameManager.h"
#include "economy/Dunrik_AdsManager.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

const engine::ComponentType& Dunrik_GameController::StaticType() {
  using C = Dunrik_GameController;
  static const engine::ComponentType type =
      engine::ComponentType::Define<C>("Dunrik_GameController")
          .Field("PreviousScene", &C::PreviousScene)
          .Field("NextScene", &C::NextScene)
          .Field("Game_Elements", &C::Game_Elements)
          .Field("SFX_Elements", &C::SFX_Elements)
          .Field("ShowLevelObjective", &C::ShowLevelObjective)
          .Field("gameModes", &C::gameModes)
          .Field("ReasonBased", &C::ReasonBased)
          .Field("States", &C::States)
          .Field("GameWinDelay", &C::GameWinDelay)
          .Field("GameLooseDelay", &C::GameLooseDelay)
          .Field("levelCompleteUI", &C::levelCompleteUI)
          .Field("finalCompleteUI", &C::finalCompleteUI)
          .Field("RaceKitObject", &C::RaceKitObject)
          .Field("playerCars", &C::playerCars)
          .Field("Racemanager", &C::Racemanager)
          .Field("debugMode", &C::debugMode)
          .Field("onLevelComplete", &C::onLevelComplete)
          .Field("onFinalComplete", &C::onFinalComplete)
          .Field("onLevelFailed", &C::onLevelFailed)
          .Field("onPlayStart", &C::onPlayStart)
          .Operation("OnLevelCheck", &C::OnLevelCheck)
          .Operation("PauseGame", &C::PauseGame)
          .Operation("ResumeGame", &C::ResumeGame)
          .Operation("RetryLevel", &C::RetryLevel)
          .Operation("NextLevel", &C::NextLevel)
          .Operation("MainMenu", &C::MainMenu)
          .Operation("ModeSelection", &C::ModeSelection)
          .Operation("LevelStart", &C::LevelStart)
          .Operation("_2XReward", &C::_2XReward)
          .Operation("UpdateLevelCompleteUI", &C::UpdateLevelCompleteUI)
          .Operation("DisableAudio", &C::DisableAudio)
          .Operation("ShowAlertObject", &C::ShowAlertObject);
  return type;
}

// The cast gives nullptr both when no level is registered and when the registered one is of
// another type.
Dunrik_GameController* Dunrik_GameController::Loaded() {
  return dynamic_cast<Dunrik_GameController*>(GameManager::Instance().Level());
}

// Registered before OnStart has run, so Loaded can return a controller whose level is not set up
// yet.
void Dunrik_GameController::OnCreate() {
  GameManager::Instance().RegisterLevel(*this);
}

void Dunrik_GameController::OnUpdate() {
  const engine::SceneObject* briefing = Game_Elements.ObjectivePanel.Get();
  // Watches the panel itself, so hiding it or a parent of it starts play. A missing panel counts
  // as dismissed; otherwise the level would wait forever.
  if (briefing_ && (briefing == nullptr || !briefing->ActiveInHierarchy())) {
    StartPlay();
  }
}

void Dunrik_GameController::OnRemove() {
  GameManager::Instance().UnregisterLevel(*this);
}

void Dunrik_GameController::OnStart() {
  // No result to clear: GameStatus is the run's, and every scene load makes a new run.
  engine::Engine& engine = GetEngine();
  // A scene reached from a paused game starts running.
  engine.Time().SetTimeScale(1.0);
  engine.Audio().SetPaused(false);
  // Runs after the clock is set going, because set-up can stop it again for the briefing.
  // Resetting the time scale afterwards would let the level run behind the panel.
  Init();
  // Also when set-up stopped early.
  Dunrik_AdsManager::HideBanner();
}

int Dunrik_GameController::SpecifyCurrentLevel() const {
  return GameManager::Instance().CurrentLevel;
}

// Hides the music loops only; the source of the sound effects is left as it is.
void Dunrik_GameController::DisableAudio() {
  for (const engine::ObjectRef& music : SFX_Elements.BGMusicLoops) {
    engine::SetShown(music, false);
  }
}

void Dunrik_GameController::ShowAlertObject(int modeIndex) {
  // Tested as a signed number before the cast, which would turn -1 into a huge index. With three
  // modes, 0 to 2 pass, and -1 or 3 does nothing.
  if (modeIndex >= 0 && modeIndex < static_cast<int>(gameModes.size())) {
    engine::SetShown(gameModes[static_cast<std::size_t>(modeIndex)].alertObject, true);
  }
}
