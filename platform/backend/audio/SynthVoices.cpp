/*
 * Generates notes and drum hits sample by sample and adds them into a buffer the caller owns.
 * AddNote runs an oscillator by its phase, shapes it with the tone's envelope and hands each
 * sample to Canvas::Add, which decides what happens past the buffer's end; the drums take the same
 * way out with fixed shapes of their own. Everything is added to what is already there, so sounds
 * can overlap freely and the level is settled afterwards by Normalize. The noise generator is the
 * only state carried from one hit to the next.
 */
#include "platform/backend/audio/SynthVoices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace backend::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// At 48000 samples a second this updates the pitch 3000 times a second.
constexpr std::size_t kControlSamples = 16;

// Rounds off the step of a pulse edge over one sample, which keeps high notes from aliasing
// into a harsh buzz.
double PolyBlep(double t, double dt) {
  // t is the phase since the edge and dt the phase step per sample. Just after the edge the
  // correction is -1 and it fades to 0 at t = dt; just before the edge it climbs from 0 to 1. A
  // rise from -1 to 1 thus passes through 0 instead of jumping.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A pulse wave with its DC part removed, so a narrow pulse does not push the mix off centre.
double Pulse(double phase, double dt, double duty) {
  double value = phase < duty ? 1.0 : -1.0;
  value += PolyBlep(phase, dt);
  // Shifts the phase so that the falling edge at duty lands on 0, where PolyBlep expects an edge:
  // with duty 0.25, phase 0.25 becomes 1.0 and wraps to 0. The correction is subtracted because
  // this edge goes down.
  const double fall = phase + 1.0 - duty;
  value -= PolyBlep(fall >= 1.0 ? fall - 1.0 : fall, dt);
  // A pulse averages 2 * duty - 1 over a period. For duty 0.25 that is -0.5, so the two levels
  // become 1.5 and -0.5.
  return value - (2.0 * duty - 1.0);
}

double Oscillator(const Tone& tone, double phase, double dt) {
  switch (tone.wave) {
    case Wave::Triangle:
      // Runs from 1 at phase 0 to -1 at phase 0.5 and back; with no jump in it, it needs no edge
      // correction.
      return 4.0 * std::abs(phase - 0.5) - 1.0;
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    default:
      return Pulse(phase, dt, tone.duty);
  }
}

}  // namespace

// The release starts from the level the note had reached, not from sustain, so a note let go
// during its attack does not jump. With attack 0.005 and held 0.0025 it fades from 0.5. An attack
// or decay of zero skips its branch and is never divided by.
float Envelope::At(float t, float held) const {
  const auto shape = [this](float s) {
    if (s < attack) {
      return s / attack;
    }
    if (s < attack + decay) {
      return 1.0f - (1.0f - sustain) * (s - attack) / decay;
    }
    return sustain;
  };
  if (t < held) {
    return shape(t);
  }
  const float released = (t - held) / release;
  return released >= 1.0f ? 0.0f : shape(held) * (1.0f - released);
}

void Canvas::Add(std::size_t index, float value) {
  // Wrapping needs a buffer that is not empty, or the subtraction would never end. In a loop of
  // 1000 samples, index 1010 lands on 10.
  if (wrap) {
    // Subtraction rather than a division per sample: a note is shorter than its loop.
    while (index >= samples.size()) {
      index -= samples.size();
    }
    samples[index] += value;
  } else if (index < samples.size()) {
    samples[index] += value;
  }
}

float MidiToHz(float midi) {
  return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

std::optional<float> ParseNote(std::string_view name) {
  constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
    return std::nullopt;
  }
  int semitone = kSemitones[name[0] - 'A'];
  std::size_t next = 1;
  if (name[next] == '#' || name[next] == 'b') {
    semitone += name[next] == '#' ? 1 : -1;
    ++next;
  }
  // The length is tested first, so "C#" is turned down before the missing digit would be read.
  if (next + 1 != name.size() || name[next] < '0' || name[next] > '9') {
    return std::nullopt;
  }
  // Octaves count from C, with C4 at 60: "A4" gives 12 * 5 + 9 = 69, and "Bb3" gives 12 * 4 + 11 -
  // 1 = 58.
  return static_cast<float>(12 * (name[next] - '0' + 1) + semitone);
}

// The shifts turn a non-zero state into another non-zero one, while zero would stay zero for good;
// the constructor keeps it out.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void AddNote(Canvas canvas, std::size_t start, float heldSeconds, float midi, const Tone& tone) {
  const double baseStep = MidiToHz(midi) / kSampleRate;
  const bool steady = tone.bendSemitones == 0.0f && tone.vibratoCents == 0.0f;
  const std::size_t length = SamplesOf(tone.envelope.Length(heldSeconds));
  double dt = baseStep;
  double phase = 0.0;
  for (std::size_t i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // Glide and vibrato change slowly: worked out every few samples, not every one.
    if (!steady && i % kControlSamples == 0) {
      // The bend is complete when the note is let go and holds through the release: -12 ends an
      // octave down. A tone with bend or vibrato needs heldSeconds above zero here.
      const float glide = tone.bendSemitones * std::min(t / heldSeconds, 1.0f);
      const float vibrato =
          tone.vibratoCents / 100.0f * static_cast<float>(std::sin(kTwoPi * tone.vibratoHz * t));
      dt = baseStep * std::exp2((glide + vibrato) / 12.0f);
    }
    const double value = Oscillator(tone, phase, dt);
    canvas.Add(start + i, static_cast<float>(value) * tone.envelope.At(t, heldSeconds) * tone.gain);
    phase += dt;
    // One subtraction is enough while the step stays below a whole period, and it keeps the phase
    // in the 0..1 range the oscillators rely on.
    if (phase >= 1.0) {
      phase -= 1.0;
    }
  }
}

void AddKick(Canvas canvas, std::size_t start, float gain) {
  // A sine that drops quickly from a thump to a low boom.
  const std::size_t length = SamplesOf(0.25);
  double phase = 0.0;
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Falls from 155 Hz at the start to about 85 Hz after 0.03 s, then settles towards 45 Hz.
    const double hz = 45.0 + 110.0 * std::exp(-t / 0.03);
    // The exponential alone would still be at about 6% after 0.25 s; this line takes it to zero,
    // so the hit does not end in a click.
    const double fadeOut = 1.0 - t / 0.25;
    canvas.Add(start + i,
               static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t / 0.09) * fadeOut * gain));
    phase += hz / kSampleRate;
  }
}

void AddSnare(Canvas canvas, std::size_t start, float gain, Noise& noise) {
  const std::size_t length = SamplesOf(0.18);
  float previous = 0.0f;
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const float white = noise.Next();
    const double rattle = (white - previous) * 0.5 * std::exp(-t / 0.05);
    previous = white;
    // The body dies away faster than the rattle, so the hit starts with a knock and ends as hiss.
    const double body = std::sin(kTwoPi * 190.0 * t) * std::exp(-t / 0.03);
    canvas.Add(start + i, static_cast<float>((rattle + 0.6 * body) * (1.0 - t / 0.18) * gain));
  }
}

void AddHat(Canvas canvas, std::size_t start, float gain, float seconds, Noise& noise) {
  const std::size_t length = SamplesOf(seconds);
  float previous = 0.0f;
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const float white = noise.Next();
    // The difference of successive samples keeps only the hiss.
    const double hiss = (white - previous) * 0.5;
    previous = white;
    // The decay alone leaves about 5% at the end, and the linear factor removes the rest. For zero
    // seconds the loop does not run, so nothing is divided by zero.
    canvas.Add(start + i, static_cast<float>(hiss * std::exp(-t / (seconds / 3.0)) *
                                             (1.0 - t / seconds) * gain));
  }
}

void Normalize(std::vector<float>& samples, float peak) {
  float loudest = 0.0f;
  for (float sample : samples) {
    loudest = std::max(loudest, std::abs(sample));
  }
  if (loudest <= 0.0f) {
    return;
  }
  const float scale = peak / loudest;
  for (float& sample : samples) {
    sample *= scale;
  }
}

std::size_t SamplesOf(double seconds) {
  // Rounding keeps a product that falls a hair below a whole number from losing a sample. The
  // seconds must not be negative, as the cast would make a huge size.
  return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

}  // namespace backend::synth
