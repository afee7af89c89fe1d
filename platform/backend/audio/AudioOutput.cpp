#include "platform/backend/audio/AudioOutput.h"

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/backend/audio/SoundSynth.h"
#include "platform/backend/audio/SynthVoices.h"
#include "platform/backend/audio/VoiceMixer.h"
#include "platform/engine/AudioMixer.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace backend {

namespace {

// About 11 ms a buffer: a click answers a press without a noticeable delay.
constexpr Uint16 kBufferFrames = 512;
// About a second of frames: a loop asked for again straight after a scene change is not made
// again, while the menu's music is gone soon after a level starts.
constexpr std::uint64_t kIdleUpdates = 60;

// What SDL's audio thread reads; the main thread changes it only under the device lock.
struct MixTarget {
  VoiceMixer mixer;
  int channels = 2;
};

void SDLCALL MixInto(void* userdata, Uint8* stream, int bytes) {
  auto& target = *static_cast<MixTarget*>(userdata);
  const int frames = bytes / static_cast<int>(sizeof(float)) / target.channels;
  target.mixer.Mix(reinterpret_cast<float*>(stream), frames, target.channels);
}

std::uint64_t KeyOf(const engine::AudioSource& source) {
  return reinterpret_cast<std::uintptr_t>(&source);
}

}  // namespace

struct AudioOutput::State {
  synth::SoundBook book;
  SDL_AudioDeviceID device = 0;
  bool ownsSubsystem = false;  // initialised here, so closed here
  MixTarget target;
  // Each clip is made once and kept: the mixer plays straight from these samples. A loop
  // (the music, the engine hum) is let go once no voice plays it and no source has asked for
  // it for a while, or at once when another loop is made: the menu's music is not held
  // through a level, nor the level's through the menus.
  struct Cached {
    std::vector<float> samples;
    bool loop = false;
    std::uint64_t lastUpdate = 0;  // the latest Update that asked for it
  };
  std::unordered_map<std::string, Cached> clips;
  std::uint64_t updates = 0;
  std::vector<LoopRequest> loops;
  std::vector<std::pair<ClipView, VoiceSettings>> oneShots;

  ClipView Clip(const std::string& name, bool loop);
  // The player's volume for the clip, 0 to 1.
  float Level(engine::AudioMixer& audio, const std::string& name) const;
  // Takes out the loops no voice reads that have not been asked for over the latest
  // idleUpdates updates (0: in this one), to be freed once the audio thread runs again. Only
  // while the audio thread is held off, so no voice starts or ends meanwhile.
  std::vector<std::vector<float>> TakeIdleLoops(std::uint64_t idleUpdates);
  void Close();
};

ClipView AudioOutput::State::Clip(const std::string& name, bool loop) {
  auto found = clips.find(name);
  if (found == clips.end()) {
    if (loop) {
      SDL_LockAudioDevice(device);
      const std::vector<std::vector<float>> idle = TakeIdleLoops(0);
      SDL_UnlockAudioDevice(device);
    }
    std::optional<std::vector<float>> made = SynthesizeClip(book, name);
    if (!made) {
      engine::LogWarning("No sound is made for the clip \"" + name + "\"; it plays a soft blip");
      made = DefaultBlip();
    }
    found = clips.emplace(name, Cached{std::move(*made)}).first;
  }
  Cached& cached = found->second;
  cached.loop = loop;
  cached.lastUpdate = updates;
  return {cached.samples.data(), cached.samples.size()};
}

std::vector<std::vector<float>> AudioOutput::State::TakeIdleLoops(std::uint64_t idleUpdates) {
  std::vector<std::vector<float>> idle;
  for (auto it = clips.begin(); it != clips.end();) {
    const Cached& cached = it->second;
    if (cached.loop && updates - cached.lastUpdate > idleUpdates &&
        !target.mixer.Plays(cached.samples.data())) {
      idle.push_back(std::move(it->second.samples));
      it = clips.erase(it);
    } else {
      ++it;
    }
  }
  return idle;
}

float AudioOutput::State::Level(engine::AudioMixer& audio, const std::string& name) const {
  const int percent = IsMusic(book, name) ? audio.MusicVolume() : audio.EffectsVolume();
  return static_cast<float>(percent) / static_cast<float>(engine::AudioMixer::kMaxVolume);
}

void AudioOutput::State::Close() {
  if (device != 0) {
    SDL_CloseAudioDevice(device);
    device = 0;
  }
  if (ownsSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem = false;
  }
}

AudioOutput::AudioOutput(synth::SoundBook book) : state_(std::make_unique<State>()) {
  state_->book = std::move(book);
}

AudioOutput::~AudioOutput() {
  // The audio thread stops before the clips and the mixer it reads go away.
  state_->Close();
}

bool AudioOutput::Open(std::string& error) {
  if (state_->device != 0) {
    return true;
  }
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = std::string("SDL audio could not start: ") + SDL_GetError();
      return false;
    }
    state_->ownsSubsystem = true;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = synth::kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  wanted.callback = MixInto;
  wanted.userdata = &state_->target;
  SDL_AudioSpec obtained{};
  // Any other rate or format is converted by SDL, so clips play at their own rate.
  state_->device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (state_->device == 0) {
    error = std::string("No audio output: ") + SDL_GetError();
    state_->Close();
    return false;
  }
  state_->target.channels = obtained.channels;
  SDL_PauseAudioDevice(state_->device, 0);
  return true;
}

void AudioOutput::Update(engine::Engine& engine) {
  engine::AudioMixer& audio = engine.Audio();
  const std::vector<engine::OneShot> posted = audio.TakeOneShots();
  if (state_->device == 0) {
    return;
  }
  // Clips are made and looked up before the audio thread is held off, so it waits only for
  // the hand-over below.
  ++state_->updates;
  state_->loops.clear();
  for (const engine::AudioSource* source : audio.Sources()) {
    if (source->loop && source->IsPlaying() && !source->clip.empty()) {
      state_->loops.push_back(
          {KeyOf(*source),
           state_->Clip(source->clip, true),
           {source->volume * state_->Level(audio, source->clip), source->pitch, source->priority}});
    }
  }
  state_->oneShots.clear();
  for (const engine::OneShot& shot : posted) {
    state_->oneShots.emplace_back(
        state_->Clip(shot.clip, false),
        VoiceSettings{shot.volume * state_->Level(audio, shot.clip), shot.pitch, shot.priority});
  }
  SDL_LockAudioDevice(state_->device);
  VoiceMixer& mixer = state_->target.mixer;
  mixer.SetPaused(audio.IsPaused());
  mixer.FollowLoops(state_->loops);
  for (const auto& [clip, settings] : state_->oneShots) {
    mixer.PlayOnce(clip, settings);
  }
  const std::vector<std::vector<float>> idle = state_->TakeIdleLoops(kIdleUpdates);
  SDL_UnlockAudioDevice(state_->device);
}

}  // namespace backend
