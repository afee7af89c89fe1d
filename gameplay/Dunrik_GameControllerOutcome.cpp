// Objective sequence, countdown, outcome, pause and the ways out of the level. The countdown
// and the end sequence run on game time; the wait before leaving runs on real time.
#include <cstdio>
#include <string>

#include "core/Dunrik_ModeManager.h"
#include "core/GameManager.h"
#include "gameplay/Dunrik_GameController.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Log.h"
#include "screens/LevelStart.h"

namespace {

constexpr std::string_view kLoose = "Loose";
constexpr float kWarningSeconds = 15.0f;
constexpr engine::GameSeconds kBeforeAd{2.0};
constexpr engine::RealSeconds kBeforeLoad{3.0};
constexpr engine::Color kWarningColor{1.0f, 0.0f, 0.0f, 1.0f};

bool IsLost() {
  return GameManager::Instance().GameStatus == kLoose;
}

}  // namespace

void Dunrik_GameController::ActivateFinishPoint() {
  const std::vector<Objectives_Info>& objectives = Level().Objectives;
  const int count = static_cast<int>(objectives.size());
  if (FinishCount > 0 && FinishCount <= count) {
    SetShown(objectives[static_cast<std::size_t>(FinishCount - 1)].FinishPoint, false);
  }
  if (FinishCount < count) {
    SetShown(objectives[static_cast<std::size_t>(FinishCount)].FinishPoint, true);
    ShowInstruction();
  }
}

void Dunrik_GameController::ShowInstruction() {
  if (Game_Elements.InstructionText) {
    Game_Elements.InstructionText->SetText(
        Level().Objectives[static_cast<std::size_t>(FinishCount)].Instruction);
  }
  ++FinishCount;
}

void Dunrik_GameController::GameTimer() {
  if (TimerPaused) {
    return;
  }
  const GameManager& game = GameManager::Instance();
  if (LevelTime >= 0.0f && !IsLost() && game.Objectives >= 1) {
    LevelTime -= 1.0f;
  }
  ConvertTime();
  if (Game_Elements.Timer_txt) {
    Game_Elements.Timer_txt->SetText(time);
  }
  if (LevelTime > 0.0f && LevelTime <= kWarningSeconds) {
    if (Game_Elements.Timer_txt) {
      Game_Elements.Timer_txt->color = kWarningColor;
    }
    SetShown(SFX_Elements.CountDown, true);
    if (game.Objectives <= 0) {
      SetShown(SFX_Elements.CountDown, false);
    }
  } else if (LevelTime == 0.0f && !IsLost() && game.Objectives >= 1) {
    SetShown(SFX_Elements.CountDown, false);
    GameManager::Instance().GameLoose(GetEngine(), 0);
  }
}

void Dunrik_GameController::ConvertTime() {
  const int total = static_cast<int>(LevelTime);
  minutes = total / 60;
  seconds = total % 60;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  time = text;
}

void Dunrik_GameController::OnLevelCheck(int reasonIndex) {
  if (!playing_) {
    return;
  }
  const GameManager& game = GameManager::Instance();
  const bool hasObjectives = !Level().Objectives.empty();
  if (game.Objectives >= 1 && !IsLost()) {
    if (hasObjectives) {
      ActivateFinishPoint();
    } else {
      engine::LogWarning("No Objectives have been defined in the inspector !");
    }
    return;
  }
  if (game.Objectives >= 1) {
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
  if (Level().GiveReward) {
    GiveRewards();
  }
  DisableAudio();
  PlayEffect(SFX_Elements.LevelCompleteSFX);
  EndLevel();
}

void Dunrik_GameController::EndLevel() {
  playing_ = false;
  StartRoutine(OnLevelStatus());
}

void Dunrik_GameController::PlayEffect(const std::string& clip) {
  if (auto* source =
          FX_AudioSource ? FX_AudioSource->GetComponent<engine::AudioSource>() : nullptr) {
    source->PlayOneShot(clip);
  }
}

engine::Routine Dunrik_GameController::OnLevelStatus() {
  // Decided now: a report arriving during the waits changes nothing.
  const bool won = !IsLost();
  CancelCalls();
  GameManager::Instance().PauseTimer(GetEngine());
  SetShown(SFX_Elements.CountDown, false);
  if (!won) {
    co_await engine::WaitForSeconds(engine::GameSeconds{GameLooseDelay});
    FireEndEvent(false);
    co_await engine::WaitForSeconds(kBeforeAd);
    ShowAd();
    co_return;
  }
  UpdateLevel();
  co_await engine::WaitForSeconds(engine::GameSeconds{GameWinDelay});
  FireEndEvent(true);
  if (Dunrik_ModeManager* modes = Dunrik_ModeManager::Instance()) {
    modes->CheckConditions();
  }
  co_await engine::WaitForSeconds(kBeforeAd);
  ShowAd();
}

void Dunrik_GameController::FireEndEvent(bool won) {
  if (!won) {
    onLevelFailed.Invoke();
  } else if (currentLevel >= PlayableLevels) {
    onFinalComplete.Invoke();
  } else {
    onLevelComplete.Invoke();
  }
}

void Dunrik_GameController::SetGameOverReason(int reasonIndex) {
  if (reasonIndex < 0 || reasonIndex >= static_cast<int>(States.size())) {
    engine::LogError("Game over reason for index " + std::to_string(reasonIndex) +
                     " does not exist !");
    return;
  }
  const GameOver& state = States[static_cast<std::size_t>(reasonIndex)];
  SetShown(Game_Elements.ReasonObject, true);
  if (Game_Elements.GameOverLogo) {
    Game_Elements.GameOverLogo->sprite = state.Icon;
  }
  if (Game_Elements.GameOverText) {
    Game_Elements.GameOverText->SetText(state.Reason);
  }
}

void Dunrik_GameController::PauseGame() {
  GetEngine().Time().SetTimeScale(0.0);
  GetEngine().Audio().SetPaused(true);
}

void Dunrik_GameController::ResumeGame() {
  GetEngine().Time().SetTimeScale(1.0);
  GetEngine().Audio().SetPaused(false);
}

void Dunrik_GameController::RetryLevel() {
  Leave(GetEngine().ActiveSceneName());
}

void Dunrik_GameController::NextLevel() {
  if (leaving_ || currentLevel >= PlayableLevels) {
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

void Dunrik_GameController::Leave(const std::string& sceneName) {
  if (leaving_) {
    return;
  }
  leaving_ = true;
  SetShown(Game_Elements.LoadingScreen, true);
  LevelStart(sceneName);
}

void Dunrik_GameController::LevelStart(const std::string& sceneName) {
  StartRoutine(::LevelStart(GetEngine(), {false, kBeforeLoad, sceneName, Game_Elements.FillBar}));
}
