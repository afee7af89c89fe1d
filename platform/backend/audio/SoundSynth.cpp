#include "platform/backend/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/backend/audio/ChipMusic.h"
#include "platform/backend/audio/SynthVoices.h"

namespace backend {

namespace {

using synth::AddNote;
using synth::Canvas;
using synth::kSampleRate;
using synth::SamplesOf;
using synth::Tone;
using synth::Wave;

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kEffectPeak = 0.75f;

// A crisp tick: a tone gliding down fast over a short burst of noise, gone in 45 ms.
std::vector<float> Click() {
  std::vector<float> samples(SamplesOf(0.045));
  synth::Noise noise(0xc11cu);
  double phase = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double fadeOut = 1.0 - static_cast<double>(i) / static_cast<double>(samples.size());
    const double tone = std::sin(kTwoPi * phase) * std::exp(-t / 0.009);
    const double snap = noise.Next() * 0.35 * std::exp(-t / 0.0015);
    samples[i] = static_cast<float>((tone + snap) * std::min(1.0, t / 0.0004) * fadeOut);
    phase += (1200.0 + 1000.0 * std::exp(-t / 0.006)) / kSampleRate;
  }
  synth::Normalize(samples, 0.6f);
  return samples;
}

// One beep a second: the source loops while the level's last seconds run out.
std::vector<float> Countdown() {
  std::vector<float> samples(SamplesOf(1.0), 0.0f);
  const std::size_t beep = SamplesOf(0.14);
  for (std::size_t i = 0; i < beep; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double attack = std::min(1.0, t / 0.002);
    const double fadeOut = 1.0 - static_cast<double>(i) / static_cast<double>(beep);
    const double tone = std::sin(kTwoPi * 1046.5 * t) + 0.3 * std::sin(kTwoPi * 3139.5 * t);
    samples[i] = static_cast<float>(tone * attack * std::exp(-t / 0.06) * fadeOut);
  }
  synth::Normalize(samples, 0.6f);
  return samples;
}

// A bright arpeggio climbing to a held major chord.
std::vector<float> LevelComplete() {
  std::vector<float> samples(SamplesOf(1.7), 0.0f);
  const Canvas canvas{samples, false};
  const Tone lead{Wave::Pulse, 0.25f, 0.3f, {0.003f, 0.06f, 0.6f, 0.05f}};
  const Tone ring{Wave::Pulse, 0.25f, 0.3f, {0.003f, 0.2f, 0.5f, 0.4f}, 6.0f, 15.0f};
  const Tone pad{Wave::Triangle, 0.5f, 0.35f, {0.01f, 0.2f, 0.6f, 0.4f}};
  const float arpeggio[] = {72, 76, 79};  // C5 E5 G5
  for (std::size_t i = 0; i < std::size(arpeggio); ++i) {
    AddNote(canvas, SamplesOf(0.09 * static_cast<double>(i)), 0.08f, arpeggio[i], lead);
  }
  const std::size_t chord = SamplesOf(0.27);
  AddNote(canvas, chord, 0.9f, 84, ring);  // C6
  AddNote(canvas, chord + SamplesOf(0.09), 0.08f, 88, lead);
  AddNote(canvas, chord + SamplesOf(0.18), 0.7f, 91, lead);
  for (float note : {60.0f, 64.0f, 67.0f}) {
    AddNote(canvas, chord, 0.9f, note, pad);
  }
  synth::Normalize(samples, kEffectPeak);
  return samples;
}

// Three steps down by semitones and a long last note that droops and wobbles.
std::vector<float> LevelFailed() {
  std::vector<float> samples(SamplesOf(2.45), 0.0f);
  const Canvas canvas{samples, false};
  const Tone voice{Wave::Pulse, 0.5f, 0.22f, {0.01f, 0.1f, 0.7f, 0.08f}};
  const Tone body{Wave::Triangle, 0.5f, 0.4f, {0.01f, 0.1f, 0.8f, 0.08f}};
  const float steps[] = {67, 66, 65};  // G4 F#4 F4
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const std::size_t at = SamplesOf(0.38 * static_cast<double>(i));
    AddNote(canvas, at, 0.3f, steps[i], voice);
    AddNote(canvas, at, 0.3f, steps[i] - 12, body);
  }
  Tone last = voice;
  last.envelope.release = 0.35f;
  last.vibratoHz = 5.0f;
  last.vibratoCents = 30.0f;
  last.bendSemitones = -1.0f;
  Tone lastBody = body;
  lastBody.envelope.release = 0.35f;
  lastBody.bendSemitones = -1.0f;
  AddNote(canvas, SamplesOf(1.14), 0.9f, 64, last);  // E4
  AddNote(canvas, SamplesOf(1.14), 0.9f, 52, lastBody);
  // Held tones sound louder than the jingle's short ones at the same peak.
  synth::Normalize(samples, 0.55f);
  return samples;
}

// Smooth random factors near 1, one per firing period, joined round the loop, so no two
// cycles of the hum are quite alike.
std::vector<float> CycleJitter(std::size_t cycles, synth::Noise& noise) {
  std::vector<float> gains(cycles);
  for (float& gain : gains) {
    gain = 1.0f + 0.18f * noise.Next();
  }
  return gains;
}

// A 4-cylinder hum at 80 Hz for pitch 1: a stack of harmonics with a rough half-rate chug,
// per-cycle unevenness and exhaust rasp. Half a second that loops exactly: every part repeats
// a whole number of times in it, and the rasp is filtered round the loop.
std::vector<float> EngineHum() {
  constexpr double kHz = 80.0;
  constexpr std::size_t kPeriod = static_cast<std::size_t>(kSampleRate / kHz);
  constexpr std::array<double, 12> kHarmonics = {1.0,  0.8, 0.55, 0.5,  0.3,  0.3,
                                                 0.15, 0.2, 0.1,  0.08, 0.06, 0.05};
  std::vector<float> samples(SamplesOf(0.5));
  synth::Noise noise(0xe9119eu);
  std::array<double, kHarmonics.size()> phases{};
  for (double& phase : phases) {
    phase = (noise.Next() + 1.0) * std::numbers::pi;
  }
  const std::vector<float> jitter = CycleJitter(samples.size() / kPeriod, noise);
  std::vector<float> rasp(samples.size());
  float low = 0.0f;
  for (int pass = 0; pass < 2; ++pass) {  // the second pass starts where the loop ends
    for (float& value : rasp) {
      low += 0.12f * (noise.Next() - low);
      value = low;
    }
  }
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double hum = 0.0;
    for (std::size_t k = 0; k < kHarmonics.size(); ++k) {
      hum += kHarmonics[k] * std::sin(kTwoPi * kHz * static_cast<double>(k + 1) * t + phases[k]);
    }
    const std::size_t cycle = i / kPeriod;
    const double within = static_cast<double>(i % kPeriod) / kPeriod;
    const double blend = 0.5 - 0.5 * std::cos(std::numbers::pi * within);
    const double gain =
        jitter[cycle] + (jitter[(cycle + 1) % jitter.size()] - jitter[cycle]) * blend;
    const double chug = 1.0 + 0.2 * std::sin(kTwoPi * kHz / 2.0 * t);
    const double firing = 0.5 + 0.5 * std::sin(kTwoPi * kHz * t);
    samples[i] = static_cast<float>(hum * gain * chug + 1.6 * rasp[i] * firing);
  }
  synth::Normalize(samples, 0.7f);
  return samples;
}

struct ClipMaker {
  std::string_view name;
  std::vector<float> (*make)();
};

constexpr std::array kClips = {
    ClipMaker{"sounds/click.wav", Click},
    ClipMaker{"sounds/countdown.wav", Countdown},
    ClipMaker{"sounds/engine.wav", EngineHum},
    ClipMaker{"sounds/level_complete.wav", LevelComplete},
    ClipMaker{"sounds/level_failed.wav", LevelFailed},
    ClipMaker{"sounds/music_gameplay.wav", synth::GameplayMusic},
    ClipMaker{"sounds/music_menu.wav", synth::MenuMusic},
};

}  // namespace

std::optional<std::vector<float>> SynthesizeClip(std::string_view name) {
  for (const ClipMaker& clip : kClips) {
    if (clip.name == name) {
      return clip.make();
    }
  }
  return std::nullopt;
}

std::vector<float> DefaultBlip() {
  std::vector<float> samples(SamplesOf(0.09));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double window =
        std::sin(std::numbers::pi * static_cast<double>(i) / static_cast<double>(samples.size()));
    samples[i] = static_cast<float>(0.3 * std::sin(kTwoPi * 660.0 * t) * window * window);
  }
  return samples;
}

std::vector<std::string_view> SynthesizedClipNames() {
  std::vector<std::string_view> names;
  for (const ClipMaker& clip : kClips) {
    names.push_back(clip.name);
  }
  return names;
}

}  // namespace backend
