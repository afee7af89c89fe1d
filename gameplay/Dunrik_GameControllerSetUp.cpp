// Level set-up of the level controller: the chosen mode's data, the chosen level's objects,
// items, race hand-over, effects source, first objective, the briefing and the start of play.
// Set-up runs once per scene, in the controller's first frame; play starts then or when the
// briefing is dismissed.
#include <string>

#include "core/Dunrik_ModeManager.h"
#include "core/Dunrik_PlayerManager.h"
#include "core/GameManager.h"
#include "gameplay/Dunrik_GameController.h"
#include "gameplay/LevelInstruction.h"
#include "gameplay/LevelStakes.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Log.h"

namespace {

constexpr int kEffectsPriority = 128;  // the middle of 0 (highest) to 256

}  // namespace

// The order matters. The mode's data fills Levels_, which LevelInScene needs, and Level() is used
// only after that check has passed. If the mode's data is missing, set-up stops here and play does
// not start.
void Dunrik_GameController::Init() {
  GameManager& game = GameManager::Instance();
  game.InitializeGame(GetEngine());
  currentLevel_ = game.CurrentLevel;
  if (!InitializeModesData()) {
    return;
  }
  if (!LevelInScene()) {
    engine::LogError("Level " + std::to_string(currentLevel_) + " of mode " + currentMode_ +
                     " is not in the gameplay scene");
    ReturnToLevelSelection();
    return;
  }
  // Before InitializeLevel, which shows the best record on the briefing.
  splits_.Prepare(currentMode_, currentLevel_, Level().isTimeBased);
  InitializeLevel();
  ActivateLevel();
  LevelSpecificDecisions();
  // Asks whether the panel is really showing, not just whether it exists: under a hidden parent it
  // could not be seen, so play starts at once.
  const engine::SceneObject* briefing = Game_Elements.ObjectivePanel.Get();
  if (briefing != nullptr && briefing->ActiveInHierarchy()) {
    HoldForBriefing();
  } else {
    StartPlay();
  }
}

// Stops game time until StartPlay sets the scale back to 1. The clock is drawn once by hand,
// because no tick has run yet, and shows the full time.
void Dunrik_GameController::HoldForBriefing() {
  briefing_ = true;
  // The player is reading, not driving: the car, the rivals and the countdown wait.
  GetEngine().Time().SetTimeScale(0.0);
  if (isTimerEnabled_) {
    ShowClock();
  }
}

// Begins the run, the splits and the countdown together, so time spent on the briefing is not
// counted. The first finish point is already showing from set-up.
void Dunrik_GameController::StartPlay() {
  briefing_ = false;
  GetEngine().Time().SetTimeScale(1.0);
  // The objective count the level is played with (Objectives from now on).
  run_.Begin(static_cast<int>(Level().Objectives.size()));
  splits_.Begin(GetEngine().Time().Now());
  // Because of that immediate tick, a level of 01:30 changes to 01:29 as play starts.
  if (isTimerEnabled_) {
    // The first tick comes in this frame; the repeating call stops when the level ends.
    CallEvery(engine::GameSeconds{0.0}, engine::GameSeconds{1.0}, [this] { GameTimer(); });
  }
  // Last, so that its listeners find the run, the splits and the countdown already started.
  onPlayStart.Invoke();
}

// Levels count from 1 while Levels_ counts from 0, so level 1 is index 0. An empty list rejects
// every level.
bool Dunrik_GameController::LevelInScene() const {
  return currentLevel_ >= 1 && currentLevel_ <= static_cast<int>(Levels_.size());
}

void Dunrik_GameController::ReturnToLevelSelection() {
  // At once, as a back control leaves; no other way out starts after this one.
  leaving_ = true;
  GetEngine().LoadScene(engine::NameOf(Scenes::LevelSelection));
}

// Hides every mode's object before choosing, so one mode at most is shown, and none when this
// returns false.
bool Dunrik_GameController::InitializeModesData() {
  for (const GameModesData& mode : gameModes) {
    engine::SetShown(mode.modeObject, false);
  }
  Dunrik_ModeManager* modes = Dunrik_ModeManager::Instance();
  if (modes == nullptr || !modes->modesData || modes->modesData->empty()) {
    engine::LogError("No Modes are Defined in save file");
    return false;
  }
  // An editor session plays debugMode, whatever mode GameManager holds.
  const GameManager& game = GameManager::Instance();
  currentMode_ =
      gameModes.empty() || game.EditorSession ? engine::NameOf(debugMode) : game.CurrentMode;
  const GameModesData* mode = FindModeData(currentMode_);
  if (mode == nullptr) {
    engine::LogError("Current mode doesnt have any data in gameplay scene");
    return false;
  }
  Levels_ = mode->levels;
  spawnPoints_ = mode->modeSpawnPoints;
  engine::SetShown(mode->modeObject, true);
  // A mode the save file does not know keeps the default count.
  if (const Modes_Data* saved = modes->GetMode_Data(currentMode_)) {
    // This count comes from the saved mode, not from the levels in the scene; LevelInScene catches
    // a level number the scene does not hold.
    PlayableLevels_ = saved->TotalLevels;
  }
  return true;
}

// The result points into gameModes and is valid only while that list is unchanged, or is null when
// no record matches.
const GameModesData* Dunrik_GameController::FindModeData(const std::string& modeName) const {
  for (const GameModesData& mode : gameModes) {
    if (engine::NameOf(mode.modeType) == modeName) {
      return &mode;
    }
  }
  return nullptr;
}

void Dunrik_GameController::InitializeLevel() {
  // Leaving from the pause menu keeps the scale at 0, so a new level has to set it back.
  GetEngine().Time().SetTimeScale(1.0);
  // The objective panel is not in this list: Init later takes its showing as the sign to wait for
  // the briefing.
  for (const engine::ObjectRef* panel :
       {&Game_Elements.LevelComplete, &Game_Elements.FinalComplete, &Game_Elements.LevelFailed,
        &Game_Elements.GameExit, &Game_Elements.LoadingScreen, &Game_Elements.PauseMenu,
        &Game_Elements.HelpScreen}) {
    engine::SetShown(*panel, false);
  }
  const Level_Data& level = Level();
  if (ShowLevelObjective && Game_Elements.ObjectivePanel) {
    Game_Elements.ObjectivePanel->SetActive(true);
    if (auto* instruction =
            Game_Elements.ObjectivePanel->GetComponentInChildren<LevelInstruction>()) {
      instruction->ShowObjective(level.levelObjective);
    }
    if (auto* stakes = Game_Elements.ObjectivePanel->GetComponentInChildren<LevelStakes>()) {
      stakes->ShowStakes(level, splits_.Best());
    }
  }
  if (level.Objectives.empty()) {
    engine::LogError("No Objectives have been defined in the inspector !");
  }
  // All finish points start hidden, because ActivateFinishPoint only hides the one before the
  // point it shows.
  for (std::size_t i = 0; i < level.Objectives.size(); ++i) {
    engine::SetShown(level.Objectives[i].FinishPoint, false);
    if (level.Objectives[i].Instruction.empty()) {
      engine::LogWarning("Please write insctruction for Level->" +
                         std::to_string(GameManager::Instance().CurrentLevel) + " Objective->" +
                         std::to_string(i + 1) + " in the inspector !");
    }
  }
  for (const ItemSpawner& item : level.Items) {
    SpawnItem(item.Item, item.SpawnPoint.Get());
  }
  if (level.GiveReward && level.RewardLevels.empty()) {
    engine::LogError("No Rewards have been defined in the inspector !");
  }
  HandOverSpawnContainer();
  HandOverPlayerCar();
  InitializeAudio("FX_AudioSource");
}

// An entry without a template is skipped silently, while one without a spawn point is logged as an
// error. The item takes the spawn point's position and rotation.
void Dunrik_GameController::SpawnItem(const engine::TemplateRef& item,
                                      engine::SceneObject* spawnPoint) {
  if (!item) {
    return;
  }
  if (spawnPoint == nullptr) {
    engine::LogError("An item of level " + std::to_string(currentLevel_) + " has no spawn point");
    return;
  }
  GetEngine().Instantiate(
      *item.source, spawnPoint,
      engine::Engine::Placement{spawnPoint->Position(), spawnPoint->Rotation()});
}

void Dunrik_GameController::HandOverSpawnContainer() {
  if (Racemanager) {
    Racemanager->SetSpawnContainer(Level().SpawnContainer.Get());
  }
}

// A car number past the end of playerCars is logged and nothing is handed over, so the race
// manager keeps whatever car it had.
void Dunrik_GameController::HandOverPlayerCar() {
  engine::Engine& engine = GetEngine();
  const int car = Dunrik_PlayerManager::Instance(engine).CurrentPlayer(engine.Settings());
  if (car >= static_cast<int>(playerCars.size())) {
    engine::LogError("No car template for car " + std::to_string(car));
    return;
  }
  if (Racemanager) {
    Racemanager->SetPlayerCar(playerCars[static_cast<std::size_t>(car)].source);
  }
}

// Makes the source that PlayEffect uses for the failure and completion sounds. It is made even
// without SFXController, so a missing parent does not silence them.
void Dunrik_GameController::InitializeAudio(const std::string& sourceName) {
  engine::Engine& engine = GetEngine();
  engine::SceneObject* parent = engine.Find("SFXController");
  if (parent == nullptr) {
    engine::LogError("No SFXController in the gameplay scene; the effects source is a root");
  }
  AudioSource_Parent_ = parent != nullptr ? parent->Ref() : engine::ObjectRef();
  // A new child keeps its parent's position and rotation.
  engine::SceneObject& source = engine.CreateObject(sourceName, parent);
  source.AddComponent<engine::AudioSource>().priority = kEffectsPriority;
  // Held from creation: a look-up by name could find another object of that name.
  FX_AudioSource_ = source.Ref();
}

// Shows the chosen level's object, hides the others, and gives the race manager the level's route.
void Dunrik_GameController::ActivateLevel() {
  for (std::size_t i = 0; i < Levels_.size(); ++i) {
    const engine::ObjectRef& levelObject = Levels_[i].LevelObject;
    if (static_cast<int>(i) != currentLevel_ - 1) {
      engine::SetShown(levelObject, false);
      continue;
    }
    engine::SetShown(levelObject, true);
    if (Racemanager) {
      Racemanager->SetRoute(Levels_[i].Route.Get());
      // Zero means that no skill was authored, and the race manager keeps its own.
      if (Levels_[i].RivalSkill != 0.0f) {
        Racemanager->SetRivalSkill(Levels_[i].RivalSkill);
      }
    }
  }
  const Level_Data& level = Level();
  // 1 minute 30 gives 90. It is set for levels without a timer too, since the reward share is
  // worked out from it.
  LevelTime_ = static_cast<float>(level.Minutes * 60 + level.Seconds);
  // Shown last, so that whatever starts with it finds the spawn container, car, route and rival
  // skill already handed over.
  engine::SetShown(RaceKitObject, true);
}

// Must run after InitializeLevel has hidden the finish points, and before HoldForBriefing or
// StartPlay, which both read isTimerEnabled_.
void Dunrik_GameController::LevelSpecificDecisions() {
  const Level_Data& level = Level();
  if (!level.Objectives.empty()) {
    ActivateFinishPoint();
  }
  isTimerEnabled_ = level.isTimeBased;
  engine::SetShown(Game_Elements.Timer, isTimerEnabled_);
}
