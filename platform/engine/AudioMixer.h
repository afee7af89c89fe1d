// Global audio state: the live sound sources, the one-shot sounds asked for since the audio
// output last took them, and the global pause that silences everything at once (the pause
// menu and the splash use it), which a hold from outside the game (a full-screen
// advertisement) overrides while it lasts; the player's music and effects volumes, kept in the
// settings store (read once, at first use; a damaged one is back to its default with a warning).
// Main thread only.
#pragma once

#include <string>
#include <vector>

namespace engine {

class AudioSource;
class SettingsStore;

struct OneShot {
  std::string clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  int priority = 128;
};

class AudioMixer {
 public:
  explicit AudioMixer(SettingsStore& settings) : settings_(settings) {}

  // Percent, 0 (silent) to 100 (as authored, the default); set values are clamped and saved.
  // Music is what the sound book scores; effects are every other clip.
  static constexpr int kMaxVolume = 100;
  int MusicVolume();
  int EffectsVolume();
  void SetMusicVolume(int percent);
  void SetEffectsVolume(int percent);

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
  void EnsureLoaded();

  SettingsStore& settings_;
  bool loaded_ = false;
  int musicVolume_ = kMaxVolume;
  int effectsVolume_ = kMaxVolume;
  bool paused_ = false;
  bool held_ = false;
  std::vector<AudioSource*> sources_;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
