#include "platform/engine/AudioMixer.h"

#include <algorithm>

#include "platform/engine/AudioSource.h"

namespace engine {

namespace {
// An output that never takes its sounds (a headless run) must not grow without end.
constexpr std::size_t kMaxPendingOneShots = 64;
}  // namespace

void AudioMixer::RemoveSource(AudioSource& source) {
  std::erase(sources_, &source);
}

void AudioMixer::PostOneShot(const AudioSource& source, const std::string& clip) {
  if (IsPaused() || clip.empty()) {
    return;
  }
  if (oneShots_.size() >= kMaxPendingOneShots) {
    oneShots_.erase(oneShots_.begin());
  }
  oneShots_.push_back({clip, source.volume, source.pitch, source.priority});
}

std::vector<OneShot> AudioMixer::TakeOneShots() {
  return std::exchange(oneShots_, {});
}

}  // namespace engine
