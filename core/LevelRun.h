// The level being played: the objectives still open, the loss and its reason, the countdown's
// pause switch and the level's state. One per gameplay scene, owned by its level controller; the
// completion, loss and pause reports of GameManager and TaskManager forward here, and a report
// that counts runs the controller's level check before it returns.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class LevelRun {
 public:
  // Setting up until play starts, after the controller's set-up and the level's briefing (for
  // good when set-up failed); playing until the level check starts the end sequence, which
  // makes it won or lost.
  enum class State { SettingUp, Playing, Won, Lost };

  // GameStatus of a level from its first loss report on.
  static constexpr std::string_view kLoose = "Loose";

  // levelCheck: the controller's decision after a report, with the loss reason's index (0 for a
  // completion).
  explicit LevelRun(std::function<void(int reasonIndex)> levelCheck);

  State GetState() const { return state_; }
  bool IsPlaying() const { return state_ == State::Playing; }
  // Objectives still to be met: the level's count once play has started, never below 0.
  int Objectives() const { return objectives_; }
  // A loss was reported. Stays true to the end of the scene.
  bool IsLost() const { return lossReason_.has_value(); }
  // "Loose" once a loss was reported; none otherwise.
  std::optional<std::string> GameStatus() const;
  // The reason index of the loss that counted; none without one.
  std::optional<int> LossReason() const { return lossReason_; }
  // While set the countdown's ticks change nothing, not even the clock text.
  bool TimerPaused() const { return timerPaused_; }

  // Play starts: the level is played with that many objectives open. Only from setting up;
  // later calls change nothing.
  void Begin(int objectives);
  // The level check has started the end sequence: won unless a loss was reported. Only while
  // playing.
  void End();

  // Completion report: one objective fewer (never below 0), then the level check with reason 0.
  // Ignored unless playing.
  void TaskComplete();
  // Loss report: the first one while playing marks the level lost and runs the level check with
  // its reason; any later one only logs a warning. Ignored, without a loss, before play and once
  // the level is won, and while playing when the loss guard takes it.
  void GameLoose(int reasonIndex);
  // Asked about each loss report while playing, before it counts: true when something took the
  // loss instead (the player's armour), so the level plays on as if none had been reported. One
  // at most; setting another replaces it, an empty one takes nothing.
  using LossGuard = std::function<bool(int reasonIndex)>;
  void SetLossGuard(LossGuard guard) { lossGuard_ = std::move(guard); }
  // The countdown's pause switch, in any state (the end sequence pauses an ended level).
  void PauseTimer() { timerPaused_ = true; }
  void ResumeTimer() { timerPaused_ = false; }

 private:
  std::function<void(int)> levelCheck_;
  LossGuard lossGuard_;
  State state_ = State::SettingUp;
  int objectives_ = 0;
  std::optional<int> lossReason_;
  bool timerPaused_ = false;
};
