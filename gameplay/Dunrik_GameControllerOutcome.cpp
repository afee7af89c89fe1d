// Objective sequence, countdown, outcome, pause and the ways out of the level. The countdown
// and the end sequence run on game time; the wait before leaving runs on real time.
#include <cstdio>
#include <string>

#include "core/Dunrik_ModeManager.h"
#include "core/GameManager.h"
#include "flow/LevelStart.h"
#include "gameplay/Dunrik_GameController.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/DisplayPreferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Log.h"

namespace {

// The bound is inclusive: with whole seconds the clock is red from 15 down to 1, and 0 is handled
// as the loss.
constexpr float kWarningSeconds = 15.0f;
constexpr engine::GameSeconds kBeforeAd{2.0};
// Real time, because PauseGame sets the time scale to 0 and Leave does not restore it: a wait on
// game time, begun from a paused level, would not end.
constexpr engine::RealSeconds kBeforeLoad{3.0};
constexpr engine::Color kWarningColor{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

// FinishCount_ is the number of objectives shown so far, so the current one sits at FinishCount_ -
// 1. With three objectives, the set-up call shows index 0, the next two calls hide the old point
// and show index 1 and then 2, and a fourth call hides index 2 and shows nothing, leaving the
// count at 3.
void Dunrik_GameController::ActivateFinishPoint() {
  const std::vector<Objectives_Info>& objectives = Level().Objectives;
  const int count = static_cast<int>(objectives.size());
  if (FinishCount_ > 0 && FinishCount_ <= count) {
    engine::SetShown(objectives[static_cast<std::size_t>(FinishCount_ - 1)].FinishPoint, false);
  }
  if (FinishCount_ < count) {
    engine::SetShown(objectives[static_cast<std::size_t>(FinishCount_)].FinishPoint, true);
    ShowInstruction();
  }
}

// Needs FinishCount_ below the number of objectives, which ActivateFinishPoint has checked. The
// count goes up even when there is no text widget, since the next ActivateFinishPoint call relies
// on it to find the point to hide.
void Dunrik_GameController::ShowInstruction() {
  if (Game_Elements.InstructionText) {
    Game_Elements.InstructionText->SetText(
        Level().Objectives[static_cast<std::size_t>(FinishCount_)].Instruction);
  }
  ++FinishCount_;
}

// One tick of the countdown. The second is taken off before the clock is drawn, and only while the
// run is not lost and objectives remain; after that the clock is still drawn but stands still.
void Dunrik_GameController::GameTimer() {
  if (run_.TimerPaused()) {
    return;
  }
  const int objectives = run_.Objectives();
  if (LevelTime_ >= 0.0f && !run_.IsLost() && objectives >= 1) {
    LevelTime_ -= 1.0f;
  }
  // Comes before the warning, which builds on the fresh time_ and overwrites the plain text. The
  // marks go only to the widget, so time_ stays unmarked for the completion panel.
  ShowClock();
  if (LevelTime_ > 0.0f && LevelTime_ <= kWarningSeconds) {
    if (Game_Elements.Timer_txt) {
      Game_Elements.Timer_txt->color = kWarningColor;
      // Red alone is lost on some eyes: the colour-blind-safe mode marks the time as well.
      if (engine::DisplayPreferences(GetEngine().Settings()).ColourBlindMode()) {
        Game_Elements.Timer_txt->SetText("! " + time_ + " !");
      }
    }
    engine::SetShown(SFX_Elements.CountDown, true);
    if (objectives <= 0) {
      engine::SetShown(SFX_Elements.CountDown, false);
    }
  } else if (LevelTime_ == 0.0f && !run_.IsLost() && objectives >= 1) {
    // The exact comparison with zero works because LevelTime_ starts as a whole number of seconds
    // and falls by exactly 1, which a float holds without rounding at these sizes.
    engine::SetShown(SFX_Elements.CountDown, false);
    run_.GameLoose(0);
  }
}

void Dunrik_GameController::ShowClock() {
  ConvertTime();
  if (Game_Elements.Timer_txt) {
    Game_Elements.Timer_txt->SetText(time_);
  }
}

// Cuts to whole seconds: 125 gives "02:05". Minutes do not roll over into hours, so 3725 gives
// "62:05". The buffer has room for two ints of full width.
void Dunrik_GameController::ConvertTime() {
  const int total = static_cast<int>(LevelTime_);
  minutes_ = total / 60;
  seconds_ = total % 60;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes_, seconds_);
  time_ = text;
}

// Handles a report from the run, whose objective count must already be lowered when it arrives.
// Objectives left and not lost moves on to the next finish point; objectives left and lost ends
// the level as failed; none left pays the rewards and ends it as complete. With three objectives
// the reports come with 2, 1 and 0 left.
void Dunrik_GameController::OnLevelCheck(int reasonIndex) {
  if (!run_.IsPlaying()) {
    return;
  }
  const bool hasObjectives = !Level().Objectives.empty();
  if (!run_.IsLost()) {
    CountSplit();
  }
  if (run_.Objectives() >= 1 && !run_.IsLost()) {
    if (hasObjectives) {
      ActivateFinishPoint();
    } else {
      engine::LogWarning("No Objectives have been defined in the inspector !");
    }
    return;
  }
  if (run_.Objectives() >= 1) {
    DisableAudio();
    if (ReasonBased) {
      SetGameOverReason(reasonIndex);
    }
    PlayEffect(SFX_Elements.LevelFailedSFX);
    EndLevel();
    return;
  }
  if (hasObjectives) {
    ActivateFinishPoint();
  } else {
    engine::LogWarning("No Objectives have been defined in the inspector !");
  }
  // Paid before EndLevel, so the earned totals are in place when its routine fires the win event.
  // LevelTime_ still holds the time left at the finish.
  if (Level().GiveReward) {
    GiveRewards();
  }
  DisableAudio();
  PlayEffect(SFX_Elements.LevelCompleteSFX);
  EndLevel();
}

// Passes the game time of the objective just reached to the splits, and closes them after the last
// one, so the final time is counted before they are finished.
void Dunrik_GameController::CountSplit() {
  splits_.Reach(GetEngine().Time().Now());
  if (run_.Objectives() == 0) {
    splits_.Finish();
  }
}

// The run is ended first, because the routine reads its state once at the start and keeps that
// result through its waits.
void Dunrik_GameController::EndLevel() {
  run_.End();
  StartRoutine(OnLevelStatus());
}

// Plays on the source that InitializeAudio made, and does nothing if that object or its audio
// component is gone.
void Dunrik_GameController::PlayEffect(const std::string& clip) {
  if (auto* source =
          FX_AudioSource_ ? FX_AudioSource_->GetComponent<engine::AudioSource>() : nullptr) {
    source->PlayOneShot(clip);
  }
}

engine::Routine Dunrik_GameController::OnLevelStatus() {
  // Decided when the level ended: a report arriving during the waits changes nothing.
  const bool won = run_.GetState() == LevelRun::State::Won;
  // Ends the repeating GameTimer call that StartPlay set up; with the timer paused as well, a tick
  // that still came would return at once.
  CancelCalls();
  run_.PauseTimer();
  engine::SetShown(SFX_Elements.CountDown, false);
  if (!won) {
    co_await engine::WaitForSeconds(engine::GameSeconds{GameLooseDelay});
    FireEndEvent(false);
    co_await engine::WaitForSeconds(kBeforeAd);
    ShowAd();
    co_return;
  }
  // The unlock is saved before the first wait, so leaving the level during the delay does not lose
  // it. CheckConditions further down also runs after the unlock.
  UpdateLevel();
  co_await engine::WaitForSeconds(engine::GameSeconds{GameWinDelay});
  FireEndEvent(true);
  if (Dunrik_ModeManager* modes = Dunrik_ModeManager::Instance()) {
    modes->CheckConditions();
  }
  co_await engine::WaitForSeconds(kBeforeAd);
  ShowAd();
}

// The last playable level fires the final event instead of the ordinary one, not both: with 10
// playable levels, level 9 fires onLevelComplete and level 10 onFinalComplete. WonPanelUI uses the
// same test, so the texts go to the matching panel.
void Dunrik_GameController::FireEndEvent(bool won) {
  if (!won) {
    onLevelFailed.Invoke();
  } else if (currentLevel_ >= PlayableLevels_) {
    onFinalComplete.Invoke();
  } else {
    onLevelComplete.Invoke();
  }
}

// An index outside States is logged and leaves the reason area as it was; the level still ends as
// failed.
void Dunrik_GameController::SetGameOverReason(int reasonIndex) {
  if (reasonIndex < 0 || reasonIndex >= static_cast<int>(States.size())) {
    engine::LogError("Game over reason for index " + std::to_string(reasonIndex) +
                     " does not exist !");
    return;
  }
  const GameOver& state = States[static_cast<std::size_t>(reasonIndex)];
  engine::SetShown(Game_Elements.ReasonObject, true);
  if (Game_Elements.GameOverLogo) {
    Game_Elements.GameOverLogo->sprite = state.Icon;
  }
  if (Game_Elements.GameOverText) {
    Game_Elements.GameOverText->SetText(state.Reason);
  }
}

// A time scale of 0 holds whatever runs on game time, including the countdown and the waits of
// OnLevelStatus.
void Dunrik_GameController::PauseGame() {
  GetEngine().Time().SetTimeScale(0.0);
  GetEngine().Audio().SetPaused(true);
}

void Dunrik_GameController::ResumeGame() {
  GetEngine().Time().SetTimeScale(1.0);
  GetEngine().Audio().SetPaused(false);
}

// GameManager's CurrentLevel is left alone, so the reloaded scene sets up the same level again.
void Dunrik_GameController::RetryLevel() {
  Leave(GetEngine().ActiveSceneName());
}

// leaving_ is tested here as well as in Leave because the level number goes up first: without it,
// two quick presses on level 3 would leave CurrentLevel at 5.
void Dunrik_GameController::NextLevel() {
  if (leaving_ || currentLevel_ >= PlayableLevels_) {
    return;
  }
  ++GameManager::Instance().CurrentLevel;
  Leave(engine::NameOf(NextScene));
}

void Dunrik_GameController::MainMenu() {
  Leave(engine::NameOf(PreviousScene));
}

void Dunrik_GameController::ModeSelection() {
  Leave(engine::NameOf(Scenes::ModeSelection));
}

// The first way out wins: leaving_ is set before anything starts, so later presses cannot start a
// second load.
void Dunrik_GameController::Leave(const std::string& sceneName) {
  if (leaving_) {
    return;
  }
  leaving_ = true;
  engine::SetShown(Game_Elements.LoadingScreen, true);
  LevelStart(sceneName);
}

void Dunrik_GameController::LevelStart(const std::string& sceneName) {
  // The leading :: picks the free function; without it the name would find this method.
  StartRoutine(::LevelStart(GetEngine(), {false, kBeforeLoad, sceneName, Game_Elements.FillBar}));
}
