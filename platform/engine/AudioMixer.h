// Global audio state: the live sound sources, the one-shot sounds asked for since the audio
// output last took them, and the global pause that silences everything at once (the pause
// menu and the splash use it), which a hold from outside the game (a full-screen
// advertisement) overrides while it lasts. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioSource;

struct OneShot {
  std::string clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  int priority = 128;
};

class AudioMixer {
 public:
  // The game's own pause; set while held, it is kept and applies once the hold ends.
  void SetPaused(bool paused) { paused_ = paused; }
  // Silent: paused by the game or held.
  bool IsPaused() const { return paused_ || held_; }
  void SetHeld(bool held) { held_ = held; }

  void AddSource(AudioSource& source) { sources_.push_back(&source); }
  void RemoveSource(AudioSource& source);
  const std::vector<AudioSource*>& Sources() const { return sources_; }

  // One-shots asked for while paused are dropped, as a paused device plays nothing.
  void PostOneShot(const AudioSource& source, const std::string& clip);
  std::vector<OneShot> TakeOneShots();

 private:
  bool paused_ = false;
  bool held_ = false;
  std::vector<AudioSource*> sources_;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
