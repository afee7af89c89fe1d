// The voices sounding now and their mix into the output: one-shots that end with their clip,
// looping voices kept alive by their source, a voice limit decided by priority, volume, pitch
// and the global pause. The main thread changes it only while the audio thread is held off
// (SDL's device lock); Mix runs on the audio thread, bounded and without allocating.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace backend {

// Samples owned by the clip cache, which keeps them while the output is open.
struct ClipView {
  const float* samples = nullptr;
  std::size_t length = 0;
};

struct VoiceSettings {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed, kept within 0.1..4
  int priority = 128;   // 0 is the most important
};

struct LoopRequest {
  std::uint64_t key = 0;  // the source's identity, the same every frame; not 0
  ClipView clip;
  VoiceSettings settings;
};

class VoiceMixer {
 public:
  static constexpr int kMaxVoices = 32;
  // Volume changes, loop starts and stops, and the pause ramp over this many samples rather
  // than stepping, which would click.
  static constexpr int kRampSamples = 480;

  void SetPaused(bool paused) { paused_ = paused; }
  // The loops that should sound now: a new key starts at its clip's beginning, a known key
  // takes its new clip, volume and pitch, and a key no longer listed fades out.
  void FollowLoops(std::span<const LoopRequest> loops);
  void PlayOnce(ClipView clip, const VoiceSettings& settings);

  // Writes frames of interleaved samples, the same on every channel. While paused the output
  // fades to silence and then every voice holds its place until the pause ends.
  void Mix(float* out, int frames, int channels);

  int ActiveVoices() const;
  bool IsLooping(std::uint64_t key) const;
  // Whether a voice still reads these samples (one fading out included).
  bool Plays(const float* samples) const;

 private:
  struct Voice {
    ClipView clip;
    double position = 0.0;  // in samples of the clip
    float pitch = 1.0f;
    float gain = 0.0f;
    float targetGain = 0.0f;
    int priority = 0;
    std::uint64_t key = 0;    // 0 for a one-shot
    std::uint64_t order = 0;  // when it started, for ties in priority
    bool active = false;
    bool loop = false;
    bool stopping = false;  // fading out, then freed
    bool wanted = false;    // listed in the latest FollowLoops
  };

  void Start(ClipView clip, const VoiceSettings& settings, std::uint64_t key);
  Voice* SlotFor(int priority);
  // A stopping voice goes first, then the least important, then the oldest.
  static bool IsWeaker(const Voice& a, const Voice& b);
  Voice* FindLoop(std::uint64_t key);
  static void Apply(Voice& voice, const VoiceSettings& settings);
  static void MixVoice(Voice& voice, float* out, int frames, int channels);
  int FramesBeforeSilence(int frames) const;
  void Finish(float* out, int live, int frames, int channels);

  std::array<Voice, kMaxVoices> voices_{};
  bool paused_ = false;
  float masterGain_ = 1.0f;
  std::uint64_t started_ = 0;
};

}  // namespace backend
