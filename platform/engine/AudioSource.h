// A sound source on an object: plays its clip (an asset path such as "sounds/click.wav") once
// per Play, or keeps a looping clip playing while the object is shown. The engine only keeps
// the state; the window's audio reads it from the mixer and makes the sound.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  static const ComponentType& StaticType();
  const ComponentType& Type() const override { return StaticType(); }

  // A looping source starts playing; any other plays its clip once more.
  void Play();
  void PlayOneShot(const std::string& otherClip);
  void Stop() { playing_ = false; }
  // A looping source that is playing and shown.
  bool IsPlaying() const { return playing_ && IsShown(); }
  // How often Play or PlayOneShot sounded since the source was created.
  int PlayCount() const { return playCount_; }

  std::string clip;
  float volume = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  int priority = 128;  // 0 is the highest priority, 256 the lowest
  float pitch = 1.0f;

 protected:
  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;
  void OnRemove() override;

 private:
  bool playing_ = false;
  int playCount_ = 0;
};

}  // namespace engine
