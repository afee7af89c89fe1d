// A cut-scene player: plays for its duration in real time, so a cut-scene shown over a frozen
// game clock still ends. Only its play state is read by the game; what it shows is authored as
// the objects under it.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

class CutscenePlayer : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  void Play();
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  // Seconds played since the last Play.
  float Time() const { return time_; }

  float duration = 3.0f;  // real seconds
  bool playOnAwake = true;

 protected:
  void OnShow() override;
  void OnHide() override { playing_ = false; }
  void OnUpdate() override;

 private:
  bool playing_ = false;
  float time_ = 0.0f;
};

}  // namespace engine
