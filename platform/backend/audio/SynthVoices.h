// The synthesiser's building blocks: band-limited chiptune oscillators, envelopes, a seeded
// noise source, drum hits and notes added into a mono buffer at the output rate.
// Used on the main thread while a clip is made; nothing here is shared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace backend::synth {

// Every clip is made at the device rate, so the mixer plays it without resampling at pitch 1.
inline constexpr int kSampleRate = 48000;

enum class Wave { Pulse, Triangle, Sine };

// Attack, decay and release in seconds; sustain is a share of the peak.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.08f;
  float sustain = 0.6f;
  float release = 0.05f;

  // Level at t seconds into a note held for `held` seconds; 0 once the release is over.
  float At(float t, float held) const;
  float Length(float held) const { return held + release; }
};

struct Tone {
  Wave wave = Wave::Pulse;
  float duty = 0.5f;  // pulse width, share of the period
  float gain = 1.0f;
  Envelope envelope;
  float vibratoHz = 0.0f;
  float vibratoCents = 0.0f;
  float bendSemitones = 0.0f;  // glide over the held part of the note (negative falls)
};

// Where notes land in the buffer: a loop wraps tails around to its start, so its end runs
// on into its beginning; a one-off clip cuts them at its end.
struct Canvas {
  std::vector<float>& samples;
  bool wrap = false;

  void Add(std::size_t index, float value);
};

float MidiToHz(float midi);
// The midi note of a note name ("C5", "F#4", "Bb3": a letter, a sharp or flat, one octave
// digit); nullopt for anything else.
std::optional<float> ParseNote(std::string_view name);

// Deterministic white noise in -1..1 (xorshift), so every run makes the same clips.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 1u) {}
  float Next();

 private:
  std::uint32_t state_;
};

void AddNote(Canvas canvas, std::size_t start, float heldSeconds, float midi, const Tone& tone);
void AddKick(Canvas canvas, std::size_t start, float gain);
void AddSnare(Canvas canvas, std::size_t start, float gain, Noise& noise);
void AddHat(Canvas canvas, std::size_t start, float gain, float seconds, Noise& noise);

// Scales the clip so its loudest sample reaches peak (a silent clip is left alone).
void Normalize(std::vector<float>& samples, float peak);
std::size_t SamplesOf(double seconds);

}  // namespace backend::synth
