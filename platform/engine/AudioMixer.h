// Global audio state. Sound sources and clips join it as the game's sounds arrive; the global
// pause silences every source at once (the pause menu and the splash use it).
#pragma once

namespace engine {

class AudioMixer {
 public:
  void SetPaused(bool paused) { paused_ = paused; }
  bool IsPaused() const { return paused_; }

 private:
  bool paused_ = false;
};

}  // namespace engine
