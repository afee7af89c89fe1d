/*
 * Turns reports into state changes and then calls the level check, which decides whether the level
 * ends. Reports that do not count return before the check.
 */
#include "core/LevelRun.h"

#include <utility>

#include "platform/engine/Log.h"

LevelRun::LevelRun(std::function<void(int reasonIndex)> levelCheck)
    : levelCheck_(std::move(levelCheck)) {}

std::optional<std::string> LevelRun::GameStatus() const {
  return IsLost() ? std::optional<std::string>(kLoose) : std::nullopt;
}

void LevelRun::Begin(int objectives) {
  if (state_ != State::SettingUp) {
    return;
  }
  objectives_ = objectives;
  state_ = State::Playing;
}

void LevelRun::End() {
  if (IsPlaying()) {
    state_ = IsLost() ? State::Lost : State::Won;
  }
}

void LevelRun::TaskComplete() {
  if (!IsPlaying()) {
    return;
  }
  if (objectives_ > 0) {
    --objectives_;
  }
  levelCheck_(0);
}

void LevelRun::GameLoose(int reasonIndex) {
  if (IsLost()) {
    engine::LogWarning("Game loose being called multiple times !");
    return;
  }
  if (!IsPlaying() || (lossGuard_ && lossGuard_(reasonIndex))) {
    return;
  }
  // Set before the check runs, because End tells a loss from a win by this reason.
  lossReason_ = reasonIndex;
  levelCheck_(reasonIndex);
}
