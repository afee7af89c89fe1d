/*
 * Mixes a fixed set of voices into an output buffer, each voice reading its clip at its own pitch
 * and gain. FollowLoops and PlayOnce set up voices and change their targets; Mix then moves gains
 * and positions on frame by frame and releases voices that have ended. Gains move in small steps,
 * so loops that start, stop or change volume do not click. A pause fades the whole mix through the
 * master gain and then leaves the voices where they are, so they go on from the same place. Voices
 * point into clip samples, which must outlive their use.
 */
#include "platform/backend/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace backend {

namespace {

constexpr float kRampStep = 1.0f / VoiceMixer::kRampSamples;
// A pitch above zero keeps each voice moving; at zero a one-shot would never reach its end and
// would hold its slot.
constexpr float kMinPitch = 0.1f;
constexpr float kMaxPitch = 4.0f;
// Above the knee the mix is bent smoothly towards the ceiling instead of clipping.
constexpr float kLimiterKnee = 0.75f;
constexpr float kLimiterCeiling = 0.98f;

// The curve leaves the knee with slope 1, so there is no corner, and it does not pass the ceiling.
// A level of 1.0 comes out near 0.93.
float Limit(float sample) {
  const float level = std::abs(sample);
  if (level <= kLimiterKnee) {
    return sample;
  }
  const float room = kLimiterCeiling - kLimiterKnee;
  return std::copysign(kLimiterKnee + room * std::tanh((level - kLimiterKnee) / room), sample);
}

float RampTowards(float value, float target) {
  // The min and max stop exactly on the target, so the gain does not swing around it and a fade
  // does reach 0.
  return value < target ? std::min(target, value + kRampStep) : std::max(target, value - kRampStep);
}

}  // namespace

// The list is the full set of loops that should sound now: a running loop that is not in it fades
// out. Keys must not be 0, since Start takes 0 for a one-shot.
void VoiceMixer::FollowLoops(std::span<const LoopRequest> loops) {
  for (Voice& voice : voices_) {
    voice.wanted = false;
  }
  for (const LoopRequest& loop : loops) {
    // A skipped request leaves its voice unwanted, so a loop already playing under that key fades
    // out.
    if (loop.clip.samples == nullptr || loop.clip.length == 0) {
      continue;
    }
    if (Voice* voice = FindLoop(loop.key)) {
      // Only a change of samples restarts the loop; the same clip asked for again plays on from
      // its position.
      if (voice->clip.samples != loop.clip.samples) {
        voice->clip = loop.clip;
        voice->position = 0.0;
      }
      Apply(*voice, loop.settings);
      // A loop asked for again during its fade-out comes back from its present gain and position.
      voice->stopping = false;
      voice->wanted = true;
    } else {
      // If no slot is free for it, the loop is not started, and the next call that lists it tries
      // again.
      Start(loop.clip, loop.settings, loop.key);
    }
  }
  for (Voice& voice : voices_) {
    if (voice.active && voice.loop && !voice.wanted) {
      voice.stopping = true;
      // The voice stays active until MixVoice has brought its gain down to 0.
      voice.targetGain = 0.0f;
    }
  }
}

void VoiceMixer::PlayOnce(ClipView clip, const VoiceSettings& settings) {
  Start(clip, settings, 0);
}

void VoiceMixer::Start(ClipView clip, const VoiceSettings& settings, std::uint64_t key) {
  if (clip.samples == nullptr || clip.length == 0) {
    return;
  }
  Voice* slot = SlotFor(settings.priority);
  if (slot == nullptr) {
    return;
  }
  *slot = Voice{};
  slot->clip = clip;
  slot->key = key;
  slot->loop = key != 0;
  slot->order = ++started_;
  slot->active = true;
  slot->wanted = true;
  // Must come before the gain is set, which for a one-shot is copied from the target worked out
  // here.
  Apply(*slot, settings);
  // A one-shot starts at once, its attack is in the clip; a loop may start mid-phrase.
  slot->gain = slot->loop ? 0.0f : slot->targetGain;
}

// A lower number is a more important sound. With all slots taken, a sound of priority 2 cannot
// replace another 2, but a 1 can; a voice that is fading out gives way to either. The replaced
// voice is cut off without a fade.
VoiceMixer::Voice* VoiceMixer::SlotFor(int priority) {
  Voice* weakest = nullptr;
  for (Voice& voice : voices_) {
    if (!voice.active) {
      return &voice;
    }
    if (weakest == nullptr || IsWeaker(voice, *weakest)) {
      weakest = &voice;
    }
  }
  // Only a more important sound takes a place, so equals never push each other out in turn.
  return weakest->stopping || weakest->priority > priority ? weakest : nullptr;
}

// Orders voices by who gives way first: those fading out, then the higher priority number, then
// the one started earlier.
bool VoiceMixer::IsWeaker(const Voice& a, const Voice& b) {
  if (a.stopping != b.stopping) {
    return a.stopping;
  }
  if (a.priority != b.priority) {
    return a.priority > b.priority;
  }
  return a.order < b.order;
}

// Finds voices that are fading out as well, so a returning loop takes up its old voice instead of
// starting a second one under the same key.
VoiceMixer::Voice* VoiceMixer::FindLoop(std::uint64_t key) {
  for (Voice& voice : voices_) {
    if (voice.active && voice.loop && voice.key == key) {
      return &voice;
    }
  }
  return nullptr;
}

void VoiceMixer::Apply(Voice& voice, const VoiceSettings& settings) {
  // Only the target is set, and MixVoice ramps to it; pitch and priority take effect at once.
  voice.targetGain = std::clamp(settings.volume, 0.0f, 1.0f);
  voice.pitch = std::clamp(settings.pitch, kMinPitch, kMaxPitch);
  voice.priority = settings.priority;
}

void VoiceMixer::Mix(float* out, int frames, int channels) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels, 0.0f);
  // Once a pause has faded out this is 0, and the voices stay untouched while the cleared buffer
  // gives silence.
  const int live = FramesBeforeSilence(frames);
  if (live == 0) {
    return;
  }
  for (Voice& voice : voices_) {
    if (voice.active) {
      MixVoice(voice, out, live, channels);
    }
  }
  Finish(out, live, frames, channels);
}

void VoiceMixer::MixVoice(Voice& voice, float* out, int frames, int channels) {
  const float* samples = voice.clip.samples;
  const std::size_t length = voice.clip.length;
  for (int frame = 0; frame < frames; ++frame) {
    voice.gain = RampTowards(voice.gain, voice.targetGain);
    // Silence alone does not end a voice: a loop turned down to volume 0 keeps moving and can be
    // turned up again in place.
    if (voice.stopping && voice.gain <= 0.0f) {
      voice.active = false;
      return;
    }
    const auto index = static_cast<std::size_t>(voice.position);
    const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
    // Position 2.25 mixes three quarters of sample 2 with a quarter of sample 3. After the last
    // sample a loop leans towards its first one and a one-shot towards silence.
    const float next = index + 1 < length ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
    const float sample = samples[index] + (next - samples[index]) * fraction;
    // Voices add up in the first channel only; Finish copies the result to the others.
    out[static_cast<std::ptrdiff_t>(frame) * channels] += sample * voice.gain;
    voice.position += voice.pitch;
    if (voice.position >= static_cast<double>(length)) {
      if (!voice.loop) {
        voice.active = false;
        return;
      }
      // The remainder keeps the overshoot, so the loop stays in tune: in a clip of 100 samples,
      // 101.5 becomes 1.5. It also holds when one step is longer than a very short clip.
      voice.position = std::fmod(voice.position, static_cast<double>(length));
    }
  }
}

int VoiceMixer::FramesBeforeSilence(int frames) const {
  if (!paused_) {
    return frames;
  }
  // The tolerance keeps a rounding remainder of the ramp from moving the voices on.
  const int fade = static_cast<int>(std::ceil(masterGain_ * kRampSamples - 1e-3f));
  return std::min(frames, fade);
}

void VoiceMixer::Finish(float* out, int live, int frames, int channels) {
  const float target = paused_ ? 0.0f : 1.0f;
  for (int frame = 0; frame < live; ++frame) {
    masterGain_ = RampTowards(masterGain_, target);
    float* at = out + static_cast<std::ptrdiff_t>(frame) * channels;
    // The limit comes after the master gain, so it acts on the level that is really put out.
    const float sample = Limit(at[0] * masterGain_);
    std::fill(at, at + channels, sample);
  }
  // True only when a pause ran out within this buffer; the exact 0 clears the ramp's rounding
  // remainder.
  if (live < frames) {
    masterGain_ = 0.0f;
  }
}

// Voices still fading out are counted too, while IsLooping leaves them out.
int VoiceMixer::ActiveVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& voice) { return voice.active; }));
}

bool VoiceMixer::IsLooping(std::uint64_t key) const {
  return std::any_of(voices_.begin(), voices_.end(), [key](const Voice& voice) {
    return voice.active && voice.loop && !voice.stopping && voice.key == key;
  });
}

// Compares addresses, not contents, and includes voices that are fading out. While this is true,
// Mix may still read the samples, so they must not be freed.
bool VoiceMixer::Plays(const float* samples) const {
  return std::any_of(voices_.begin(), voices_.end(), [samples](const Voice& voice) {
    return voice.active && voice.clip.samples == samples;
  });
}

}  // namespace backend
