/*
 * The two volumes are cached copies of the settings store: each getter and setter loads them first
 * through EnsureLoaded, and each setter writes the clamped value straight back. One-shots wait in
 * a queue between PostOneShot and TakeOneShots, oldest first.
 */
#include "platform/engine/AudioMixer.h"

#include <algorithm>

#include "platform/engine/AudioSource.h"
#include "platform/engine/SettingsStore.h"

namespace engine {

namespace {
// An output that never takes its sounds (a headless run) must not grow without end.
constexpr std::size_t kMaxPendingOneShots = 64;
constexpr std::string_view kMusicKey = "MusicVolume";
constexpr std::string_view kEffectsKey = "EffectsVolume";
}  // namespace

void AudioMixer::EnsureLoaded() {
  if (!loaded_) {
    loaded_ = true;
    musicVolume_ = settings_.GetIntInRange(kMusicKey, 0, kMaxVolume, kMaxVolume);
    effectsVolume_ = settings_.GetIntInRange(kEffectsKey, 0, kMaxVolume, kMaxVolume);
  }
}

int AudioMixer::MusicVolume() {
  EnsureLoaded();
  return musicVolume_;
}

int AudioMixer::EffectsVolume() {
  EnsureLoaded();
  return effectsVolume_;
}

void AudioMixer::SetMusicVolume(int percent) {
  EnsureLoaded();
  // A request for 130 is kept and saved as 100, one for -5 as 0.
  musicVolume_ = std::clamp(percent, 0, kMaxVolume);
  settings_.SetInt(kMusicKey, musicVolume_);
}

void AudioMixer::SetEffectsVolume(int percent) {
  EnsureLoaded();
  effectsVolume_ = std::clamp(percent, 0, kMaxVolume);
  settings_.SetInt(kEffectsKey, effectsVolume_);
}

void AudioMixer::RemoveSource(AudioSource& source) {
  std::erase(sources_, &source);
}

void AudioMixer::PostOneShot(const AudioSource& source, const std::string& clip) {
  if (IsPaused() || clip.empty()) {
    return;
  }
  // With 64 sounds waiting, the oldest gives way, so the queue never grows past the limit.
  if (oneShots_.size() >= kMaxPendingOneShots) {
    oneShots_.erase(oneShots_.begin());
  }
  // Volume, pitch and priority are copied now, so later changes to the source do not alter a
  // queued sound.
  oneShots_.push_back({clip, source.volume, source.pitch, source.priority});
}

std::vector<OneShot> AudioMixer::TakeOneShots() {
  return std::exchange(oneShots_, {});
}

}  // namespace engine
