// Plays the engine's sounds through SDL2 audio: one-shot clips, looping sources while they
// play (music, the car engine whose pitch follows its source), the global pause. Clips are
// made by the project: each clip name the game uses is synthesised from the sound book's
// recipe when first needed.
// Main thread updates it once per frame; SDL's audio thread only mixes what it was handed.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/audio/SoundBook.h"

namespace engine {
class Engine;
}

namespace backend {

class AudioOutput {
 public:
  explicit AudioOutput(synth::SoundBook book);
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the default output device (SDL's audio subsystem must be initialised). False,
  // with the reason in error, when there is none; the game then plays silently.
  bool Open(std::string& error);
  // Takes the frame's one-shots and follows looping sources and the global pause.
  void Update(engine::Engine& engine);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace backend
