// The level controller of the gameplay scene: sets up the chosen mode's chosen level, holds it
// behind its briefing, runs its countdown and objective sequence, decides the outcome, pays the
// rewards and leaves the level. One per gameplay scene, tagged "GameController"; lives as long
// as its scene, all that time registered with GameManager as the level core reaches. Set-up
// runs once, on its first frame; play starts when the briefing is dismissed (checked every
// frame). The countdown and the end sequence run on game time, the wait before leaving on real
// time.
#pragma once

#include <string>
#include <vector>

#include "core/ActiveLevel.h"
#include "core/InventoryItem.h"
#include "core/Items.h"
#include "core/LevelRun.h"
#include "core/ModeTypes.h"
#include "core/Scenes.h"
#include "gameplay/GameModesData.h"
#include "gameplay/GameOver.h"
#include "gameplay/Game_Dialogues.h"
#include "gameplay/LevelCompleteUI.h"
#include "gameplay/LevelSplits.h"
#include "gameplay/Level_Data.h"
#include "gameplay/SFX_Objects.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TemplateRef.h"
#include "platform/racing/RaceManager.h"

class Dunrik_GameController : public engine::Component, public ActiveLevel {
 public:
  static const engine::ComponentType& StaticType();
  const engine::ComponentType& Type() const override { return StaticType(); }

  // The controller registered with GameManager: the one of the loaded gameplay scene, or
  // nullptr when none is loaded.
  static Dunrik_GameController* Loaded();

  // Authored.
  Scenes PreviousScene = Scenes::MainMenu;  // MainMenu loads it
  Scenes NextScene = Scenes::GamePlay;      // NextLevel loads it
  Game_Dialogues Game_Elements;
  SFX_Objects SFX_Elements;
  bool ShowLevelObjective = true;
  std::vector<GameModesData> gameModes;  // in the mode manager's order of modes
  bool ReasonBased = false;              // show the loss reason on the failure panel
  std::vector<GameOver> States;          // loss reasons by index; 0 is time running out
  float GameWinDelay = 0.0f;             // seconds of game time
  float GameLooseDelay = 0.0f;           // seconds of game time
  LevelCompleteUI levelCompleteUI;
  // The mode-complete panel's texts, written as the completion panel's are; the doubled reward
  // is the completion panel's, so its adRewardType is not read.
  LevelCompleteUI finalCompleteUI;
  engine::ObjectRef RaceKitObject;  // shown at the end of set-up, which starts the racing kit
  std::vector<engine::TemplateRef> playerCars;  // by car number
  engine::ComponentRef<racing::RaceManager> Racemanager;
  ModeTypes debugMode = ModeTypes::Default;  // played without mode records or in an editor session

  // Authored: the end panels are shown by these events, fired once the win or loss delay is
  // over. A won level fires onFinalComplete when it is the mode's last playable level and
  // onLevelComplete otherwise.
  engine::Event onLevelComplete;
  engine::Event onFinalComplete;
  engine::Event onLevelFailed;
  // Authored: fired once, when play starts (the controls that act on a level being played
  // appear then).
  engine::Event onPlayStart;

  // Run time, written only by the controller's own operations.
  const engine::ObjectRef& spawnPoints() const { return spawnPoints_; }
  const engine::ObjectRef& FX_AudioSource() const { return FX_AudioSource_; }
  int reward() const { return reward_; }
  float TimePerct() const { return TimePerct_; }
  int currentLevel() const { return currentLevel_; }
  int FinishCount() const { return FinishCount_; }
  bool TimerPaused() const { return run_.TimerPaused(); }
  const std::vector<Level_Data>& Levels() const { return Levels_; }
  int PlayableLevels() const { return PlayableLevels_; }
  const std::string& currentMode() const { return currentMode_; }
  int LevelCoins() const { return LevelCoins_; }
  int LevelGems() const { return LevelGems_; }
  float LevelTime() const { return LevelTime_; }
  // Play has started and the level has not ended yet.
  bool IsPlaying() const { return run_.IsPlaying(); }
  // The briefing (the objective panel) is up after set-up: the game clock stands still behind
  // it, so the car, the rivals and the countdown wait, and the level is not yet being played.
  bool InBriefing() const { return briefing_; }
  // A timed level's run against the player's best: its splits, and at the win its record.
  const LevelSplits& Splits() const { return splits_; }

  // The level being played, as core reaches it.
  LevelRun& Run() override { return run_; }
  // Shows the alert object of the mode record at that index, if it has one.
  void ShowAlertObject(int modeIndex) override;

  // Set-up (Dunrik_GameControllerSetUp.cpp). Init stops, with an error line, when no mode can
  // be played or the chosen level is not in the scene; nothing then runs, and a level not in
  // the scene sends the player back to the level selection at once. A level set up with its
  // briefing shown waits behind it; any other starts play at once.
  void Init();
  bool InitializeModesData();
  // The first record of that mode name, or nullptr.
  const GameModesData* FindModeData(const std::string& modeName) const;
  void InitializeLevel();
  // A copy of item under spawnPoint, at its placement; an empty template is skipped.
  void SpawnItem(const engine::TemplateRef& item, engine::SceneObject* spawnPoint);
  void InitializeAudio(const std::string& sourceName);
  void ActivateLevel();
  // The first objective and whether the level is timed; the countdown starts with play.
  void LevelSpecificDecisions();
  int SpecifyCurrentLevel() const;
  void DisableAudio();

  // Objectives, countdown and outcome (Dunrik_GameControllerOutcome.cpp).
  void ActivateFinishPoint();
  void ShowInstruction();
  // One tick of the countdown, at once and then every second of game time.
  void GameTimer();
  void ConvertTime();
  // The decision after a completion report (reason 0) or a loss report (its reason index).
  // Ignored while no level is being played: before set-up has finished, after it failed, and
  // once the level has ended, so a late report neither pays again nor ends the level twice.
  void OnLevelCheck(int reasonIndex);
  // The end sequence: stops the countdown, waits, fires the end panel's event, re-checks the
  // modes after a win and asks for an interstitial.
  engine::Routine OnLevelStatus();
  void SetGameOverReason(int reasonIndex);
  void PauseGame();
  void ResumeGame();
  // The leave operations show LoadingScreen and start LevelStart; once one has started, the
  // others do nothing (the scene is on its way out).
  void RetryLevel();
  // Nothing at all on the mode's last playable level; otherwise plays the level after this one.
  void NextLevel();
  void MainMenu();
  void ModeSelection();
  void LevelStart(const std::string& sceneName);

  // Rewards (Dunrik_GameControllerRewards.cpp).
  // What a win pays with levelTime seconds left: the percentage of the level's length left
  // (TimePerct) and, in band order, the reward of every band whose range holds that percentage
  // truncated to a whole number. A level of length 0 has 0 %. Pure: reads only the level's
  // length and bands.
  struct Payout {
    float TimePerct = 0.0f;
    std::vector<InventoryItem> rewards;
  };
  static Payout CalculateRewardAmount(const Level_Data& level, float levelTime);
  // Pays what CalculateRewardAmount gives for the time left now; a level without bands only
  // logs the error.
  void GiveRewards();
  // Counts a payment of that item kind for the completion panel: coins and gems only.
  void SetLevelRewards(Items item, int amount);
  // A passed race's coins, which the race result paid into the inventory: counted for the
  // completion panel and the doubled reward as a band's coins are, with the finishing place the
  // panel shows ("1st of 4").
  void CountRaceReward(int coins, const std::string& place);
  // Pays again all that this level paid of adRewardType (its bands and its race), at most once
  // per played level; later calls do nothing. The completion panel's rewarded video runs it.
  void _2XReward();
  // Writes what the level paid into the panel that shows it: the mode-complete panel after the
  // mode's last playable level, the completion panel otherwise. The time-left and record rows are
  // shown on a timed level only, the new-best mark after a run that became the record, the place
  // row after a passed race only.
  void UpdateLevelCompleteUI();
  void UpdateLevel();
  void ShowAd();

 protected:
  // Registers with GameManager; once per scene.
  void OnCreate() override;
  // Screen start, once per scene.
  void OnStart() override;
  // Starts play once the briefing is no longer shown, however it was dismissed.
  void OnUpdate() override;
  void OnRemove() override;

 private:
  Level_Data& Level() { return Levels_[static_cast<std::size_t>(currentLevel_ - 1)]; }
  const Level_Data& Level() const { return Levels_[static_cast<std::size_t>(currentLevel_ - 1)]; }
  bool LevelInScene() const;
  void HoldForBriefing();
  // Play starts: the game clock runs, the level counts its objectives, a timed level's countdown
  // ticks at once and then every second of game time, and onPlayStart fires. Once per scene,
  // after a set-up that succeeded.
  void StartPlay();
  // Writes the time left into the clock text.
  void ShowClock();
  void ReturnToLevelSelection();
  void HandOverSpawnContainer();
  void HandOverPlayerCar();
  void PlayEffect(const std::string& clip);
  void EndLevel();
  void Leave(const std::string& sceneName);
  void FireEndEvent(bool won);
  // One band's reward: counted and paid.
  void PayReward(const InventoryItem& paid);
  // Counts a payment for the panel and, of adRewardType, for the doubled reward.
  void CountPaid(Items item, int amount);
  // The panel that shows a won level: the mode-complete one after the last playable level.
  const LevelCompleteUI& WonPanelUI() const;
  void ShowRecord(const LevelCompleteUI& ui) const;
  // An objective met: its split, and the run's record once it is the last.
  void CountSplit();

  // Run time, in the order of the level controller's fields.
  engine::ObjectRef spawnPoints_;  // the chosen mode's spawn node
  engine::ObjectRef AudioSource_Parent_;
  engine::ObjectRef FX_AudioSource_;  // every level sound effect plays on its source
  int minutes_ = 0;
  int seconds_ = 0;
  std::string time_;  // the clock text, minutes:seconds left
  int reward_ = 0;    // amount of the last band that paid
  float TimePerct_ = 0.0f;
  int currentLevel_ = 1;  // 1-based
  int FinishCount_ = 0;   // objectives announced so far
  bool isTimerEnabled_ = false;
  std::vector<Level_Data> Levels_;
  int PlayableLevels_ = 6;  // the chosen mode's number of levels, from its saved record
  std::string currentMode_;
  int adReward_ = 0;  // what the doubled reward pays: all this level paid of adRewardType
  int LevelCoins_ = 0;
  int LevelGems_ = 0;
  float LevelTime_ = 0.0f;  // seconds left on the countdown
  std::string racePlace_;   // a passed race's finishing place; empty otherwise
  LevelSplits splits_;
  // Objectives left, the loss, the countdown's pause switch and the level's state.
  LevelRun run_{[this](int reasonIndex) { OnLevelCheck(reasonIndex); }};

  bool briefing_ = false;
  bool leaving_ = false;
  bool rewardDoubled_ = false;
};
