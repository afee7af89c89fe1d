// The host of a headless script: frames of 1/60 s on the hand-driven clock, never sleeping.
// There is no screen, so a screenshot is skipped with a warning and the script goes on, and no
// event queue, so real key and mouse events are refused (the script's key down|up sets the game's
// keys).
#pragma once

#include "app/HeadlessGame.h"
#include "app/ScriptHost.h"

class HeadlessScriptHost final : public ScriptHost {
 public:
  explicit HeadlessScriptHost(HeadlessGame& game) : game_(game) {}

  HeadlessGame& Game() override { return game_; }
  void Frames(int count) override { game_.Frames(count); }
  void Wait(double seconds) override { game_.Wait(seconds); }
  std::string Screenshot(const std::string& file) override;
  bool SendsKeyEvents() const override { return false; }
  std::string KeyEvent(std::string_view keyName, bool down) override;
  std::string MouseDown(std::string_view path) override;
  std::string MouseUp() override;

 private:
  HeadlessGame& game_;
};
