/*
 * Looks up a clip's recipe by name and turns it into a buffer of mono samples. SynthesizeClip lets
 * std::visit pick the Make overload for the recipe's type, and a score is passed on to
 * RenderScore. The other overloads size a buffer from the recipe's seconds, add up waves and noise
 * sample by sample, and call Normalize last, since the raw sum can have any loudness. Nothing is
 * kept between calls, and the noise is seeded from the recipe, so the same book gives the same
 * samples again.
 */
#include "platform/backend/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <variant>

#include "platform/backend/audio/ChipMusic.h"
#include "platform/backend/audio/SynthVoices.h"

namespace backend {

namespace {

using synth::AddNote;
using synth::Canvas;
using synth::kSampleRate;
using synth::SamplesOf;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A negative seed wraps to a large unsigned value, so -1 becomes 4294967295; Noise itself replaces
// a zero seed with 1.
std::uint32_t Seed(int authored) {
  return static_cast<std::uint32_t>(authored);
}

// A tone gliding down fast over a short burst of noise, faded out over the clip.
std::vector<float> Make(const synth::TickRecipe& r, const synth::SoundBook&) {
  std::vector<float> samples(SamplesOf(r.seconds));
  synth::Noise noise(Seed(r.seed));
  double phase = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double fadeOut = 1.0 - static_cast<double>(i) / static_cast<double>(samples.size());
    const double tone = std::sin(kTwoPi * phase) * std::exp(-t / r.decaySeconds);
    const double snap = noise.Next() * r.snapGain * std::exp(-t / r.snapDecaySeconds);
    // The attack factor is 0 at the first sample and fadeOut is down to 1/size at the last, so the
    // clip neither starts nor ends with a jump that would be heard as a click.
    samples[i] = static_cast<float>((tone + snap) * std::min(1.0, t / r.attackSeconds) * fadeOut);
    // The pitch changes with each sample, so the phase is summed step by step; sin(hz * t) with a
    // moving hz would sound at the wrong pitch. With hz 1000 and glideHz 2000 the tone starts at
    // 3000 Hz and is near 1736 Hz after one glideSeconds.
    phase += (r.hz + r.glideHz * std::exp(-t / r.glideSeconds)) / kSampleRate;
  }
  synth::Normalize(samples, r.peak);
  return samples;
}

// The beep at the clip's start; the source loops while the level's last seconds run out.
std::vector<float> Make(const synth::BeepRecipe& r, const synth::SoundBook&) {
  std::vector<float> samples(SamplesOf(r.seconds), 0.0f);
  // The beep must fit in the clip, because the loop below writes samples[i] up to this count
  // without checking the buffer's size.
  const std::size_t beep = SamplesOf(r.beepSeconds);
  for (std::size_t i = 0; i < beep; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double attack = std::min(1.0, t / r.attackSeconds);
    const double fadeOut = 1.0 - static_cast<double>(i) / static_cast<double>(beep);
    double tone = 0.0;
    for (const synth::Partial& partial : r.partials) {
      tone += partial.gain * std::sin(kTwoPi * partial.hz * t);
    }
    samples[i] = static_cast<float>(tone * attack * std::exp(-t / r.decaySeconds) * fadeOut);
  }
  synth::Normalize(samples, r.peak);
  return samples;
}

// The note names must parse and the tone names must be in the book: both results are dereferenced
// here unchecked. Overlapping notes may add up beyond 1, which is why Normalize waits until the
// last note is in.
std::vector<float> Make(const synth::JingleRecipe& r, const synth::SoundBook& book) {
  std::vector<float> samples(SamplesOf(r.seconds), 0.0f);
  const Canvas canvas{samples, false};
  for (const synth::JingleNote& note : r.notes) {
    AddNote(canvas, SamplesOf(note.at), note.held, *synth::ParseNote(note.note),
            book.tones.find(note.tone)->second);
  }
  synth::Normalize(samples, r.peak);
  return samples;
}

// Smooth random factors near 1, one per firing period, joined round the loop, so no two
// cycles of the hum are quite alike.
std::vector<float> CycleJitter(std::size_t cycles, float jitter, synth::Noise& noise) {
  std::vector<float> gains(cycles);
  for (float& gain : gains) {
    gain = 1.0f + jitter * noise.Next();
  }
  return gains;
}

// Every part repeats a whole number of times in the loop, and the rasp is filtered round it.
std::vector<float> Make(const synth::HumRecipe& r, const synth::SoundBook&) {
  // The clip's sample count should be a multiple of this period, so that i / period stays inside
  // the jitter table. At 80 Hz for 0.5 s the period is 600 samples, and 24000 samples give 40
  // cycles.
  const auto period = static_cast<std::size_t>(kSampleRate / r.hz);
  std::vector<float> samples(SamplesOf(r.seconds));
  synth::Noise noise(Seed(r.seed));
  std::vector<double> phases(r.harmonics.size());
  for (double& phase : phases) {
    // Noise in -1..1 becomes a start phase in 0..2 pi for each harmonic. Phases, jitter and rasp
    // draw from one generator in this order, so moving a draw changes the sound of every seed.
    phase = (noise.Next() + 1.0) * std::numbers::pi;
  }
  const std::vector<float> jitter = CycleJitter(samples.size() / period, r.jitter, noise);
  std::vector<float> rasp(samples.size());
  float low = 0.0f;
  for (int pass = 0; pass < 2; ++pass) {  // the second pass starts where the loop ends
    for (float& value : rasp) {
      low += r.raspSmoothing * (noise.Next() - low);
      value = low;
    }
  }
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double hum = 0.0;
    for (std::size_t k = 0; k < r.harmonics.size(); ++k) {
      hum += r.harmonics[k] * std::sin(kTwoPi * r.hz * static_cast<double>(k + 1) * t + phases[k]);
    }
    const std::size_t cycle = i / period;
    const double within = static_cast<double>(i % period) / static_cast<double>(period);
    const double blend = 0.5 - 0.5 * std::cos(std::numbers::pi * within);
    // The raised cosine carries the gain from this cycle's factor to the next without a corner.
    // The modulo leads the last cycle back to the first factor: of 40 cycles, number 39 blends
    // towards jitter[0].
    const double gain =
        jitter[cycle] + (jitter[(cycle + 1) % jitter.size()] - jitter[cycle]) * blend;
    // At half the firing rate the chug needs an even number of cycles to join at the loop point;
    // 40 cycles hold 20 chugs.
    const double chug = 1.0 + r.chug * std::sin(kTwoPi * r.hz / 2.0 * t);
    const double firing = 0.5 + 0.5 * std::sin(kTwoPi * r.hz * t);
    samples[i] = static_cast<float>(hum * gain * chug + r.raspGain * rasp[i] * firing);
  }
  synth::Normalize(samples, r.peak);
  return samples;
}

std::vector<float> Make(const synth::ScoreRecipe& r, const synth::SoundBook& book) {
  return synth::RenderScore(r, book);
}

}  // namespace

std::optional<std::vector<float>> SynthesizeClip(const synth::SoundBook& book,
                                                 std::string_view name) {
  const auto found = book.clips.find(name);
  if (found == book.clips.end()) {
    return std::nullopt;
  }
  // Each type in the variant needs its own Make overload; a recipe type added without one does not
  // compile.
  return std::visit([&book](const auto& recipe) { return Make(recipe, book); }, found->second);
}

bool IsMusic(const synth::SoundBook& book, std::string_view name) {
  const auto found = book.clips.find(name);
  return found != book.clips.end() && std::holds_alternative<synth::ScoreRecipe>(found->second);
}

std::vector<float> DefaultBlip() {
  // The blip is 4320 samples long. Its squared sine window starts at 0 and peaks in the middle, so
  // the level stays within 0.3 and needs no Normalize.
  std::vector<float> samples(SamplesOf(0.09));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double window =
        std::sin(std::numbers::pi * static_cast<double>(i) / static_cast<double>(samples.size()));
    samples[i] = static_cast<float>(0.3 * std::sin(kTwoPi * 660.0 * t) * window * window);
  }
  return samples;
}

}  // namespace backend
