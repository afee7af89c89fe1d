#include "platform/backend/audio/ChipMusic.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

#include "platform/backend/audio/SynthVoices.h"

namespace backend::synth {

namespace {

constexpr int kBars = 8;
constexpr int kStepsPerBar = 8;  // the lead is written in eighth notes
constexpr int kDrumStepsPerBar = 16;
constexpr float kMusicPeak = 0.7f;

struct Chord {
  int root;  // midi note of the bass, around the third octave
  bool minor;
};

// One bar of sixteenths, the same in every bar: 'x' hits; for the hat 'o' rings open.
struct Drums {
  std::string_view kick;
  std::string_view snare;
  std::string_view hat;
};

struct Score {
  double bpm;
  // Eighth notes per bar: a note ("C5", "F#4"), "-" holds the note before, "." rests.
  std::array<std::string_view, kBars> lead;
  std::array<Chord, kBars> chords;
  Drums drums;
  Tone leadTone;
  bool drivingBass;  // eighth-note octaves instead of root and fifth on the beats
};

std::optional<float> ParseNote(std::string_view token) {
  constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') {
    return std::nullopt;
  }
  int semitone = kSemitones[token[0] - 'A'];
  std::size_t next = 1;
  if (token[next] == '#' || token[next] == 'b') {
    semitone += token[next] == '#' ? 1 : -1;
    ++next;
  }
  if (next >= token.size() || !std::isdigit(static_cast<unsigned char>(token[next]))) {
    return std::nullopt;
  }
  return static_cast<float>(12 * (token[next] - '0' + 1) + semitone);
}

std::vector<std::string_view> Tokens(const std::array<std::string_view, kBars>& bars) {
  std::vector<std::string_view> tokens;
  for (std::string_view bar : bars) {
    while (!bar.empty()) {
      const std::size_t start = bar.find_first_not_of(' ');
      if (start == std::string_view::npos) {
        break;
      }
      bar.remove_prefix(start);
      const std::size_t end = std::min(bar.find(' '), bar.size());
      tokens.push_back(bar.substr(0, end));
      bar.remove_prefix(end);
    }
  }
  return tokens;
}

double StepSeconds(const Score& score) {
  return 60.0 / score.bpm / 2.0;
}

void RenderLead(Canvas canvas, const Score& score) {
  const std::vector<std::string_view> tokens = Tokens(score.lead);
  const double step = StepSeconds(score);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::optional<float> midi = ParseNote(tokens[i]);
    if (!midi) {
      continue;
    }
    std::size_t held = 1;
    while (i + held < tokens.size() && tokens[i + held] == "-") {
      ++held;
    }
    // A little gap before the next note keeps repeated notes distinct.
    const float seconds = static_cast<float>(held * step * 0.92);
    AddNote(canvas, SamplesOf(i * step), seconds, *midi, score.leadTone);
  }
}

void RenderHarmony(Canvas canvas, const Score& score) {
  const Tone arp{Wave::Pulse, 0.125f, 0.09f, {0.002f, 0.05f, 0.35f, 0.03f}};
  const Tone bass{Wave::Triangle, 0.5f, 0.5f, {0.004f, 0.1f, 0.8f, 0.04f}};
  const double step = StepSeconds(score);
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord chord = score.chords[static_cast<std::size_t>(bar)];
    const float root = static_cast<float>(chord.root);
    const float tones[] = {root + 12, root + 12 + (chord.minor ? 3 : 4), root + 19, root + 24};
    for (int i = 0; i < kDrumStepsPerBar; ++i) {
      const double at = (bar * kStepsPerBar + i / 2.0) * step;
      AddNote(canvas, SamplesOf(at), static_cast<float>(step * 0.4), tones[i % 4], arp);
    }
    for (int i = 0; i < kStepsPerBar; ++i) {
      const double at = (bar * kStepsPerBar + i) * step;
      if (score.drivingBass) {
        AddNote(canvas, SamplesOf(at), static_cast<float>(step * 0.8), root + (i % 2) * 12, bass);
      } else if (i % 2 == 0) {
        const float note = i % 4 == 0 ? root : root + 7;  // root, then fifth
        AddNote(canvas, SamplesOf(at), static_cast<float>(step * 1.8), note, bass);
      }
    }
  }
}

void RenderDrums(Canvas canvas, const Score& score) {
  Noise noise(0x5eed1234u);
  const double sixteenth = StepSeconds(score) / 2.0;
  for (int bar = 0; bar < kBars; ++bar) {
    for (int i = 0; i < kDrumStepsPerBar; ++i) {
      const std::size_t at = SamplesOf((bar * kDrumStepsPerBar + i) * sixteenth);
      const auto index = static_cast<std::size_t>(i);
      if (score.drums.kick[index] == 'x') {
        AddKick(canvas, at, 0.7f);
      }
      if (score.drums.snare[index] == 'x') {
        AddSnare(canvas, at, 0.3f, noise);
      }
      if (score.drums.hat[index] != '.') {
        const bool open = score.drums.hat[index] == 'o';
        AddHat(canvas, at, open ? 0.1f : 0.08f, open ? 0.14f : 0.04f, noise);
      }
    }
  }
}

std::vector<float> Render(const Score& score) {
  std::vector<float> samples(SamplesOf(kBars * kStepsPerBar * StepSeconds(score)), 0.0f);
  const Canvas canvas{samples, true};
  RenderLead(canvas, score);
  RenderHarmony(canvas, score);
  RenderDrums(canvas, score);
  Normalize(samples, kMusicPeak);
  return samples;
}

}  // namespace

std::vector<float> MenuMusic() {
  const Score score{
      120.0,
      {"E5 - G5 - C6 - G5 -", "A5 - G5 E5 - - C5 -", "F5 - A5 - C6 - A5 G5", "G5 - - - D5 E5 F5 D5",
       "E5 - G5 - C6 - D6 -", "E6 - D6 C6 - - A5 -", "A5 - C6 A5 G5 - F5 -", "G5 - B5 - D6 - B5 -"},
      {{{48, false},
        {45, true},
        {41, false},
        {43, false},
        {48, false},
        {45, true},
        {41, false},
        {43, false}}},
      {"x.......x.......", "....x.......x...", "..x...x...x...x."},
      {Wave::Pulse, 0.25f, 0.32f, {0.004f, 0.1f, 0.55f, 0.06f}, 5.5f, 12.0f},
      false};
  return Render(score);
}

std::vector<float> GameplayMusic() {
  const Score score{
      150.0,
      {"A5 - - E5 - A5 - B5", "C6 - B5 - A5 - G5 -", "E5 - - G5 - C6 - B5", "G5 - - - D5 - G5 -",
       "A5 - - E5 - A5 - B5", "C6 - D6 - E6 - C6 -", "D6 - B5 - G5 - B5 D6", "E6 - - - B5 - G#5 -"},
      {{{45, true},
        {41, false},
        {48, false},
        {43, false},
        {45, true},
        {41, false},
        {43, false},
        {40, false}}},
      {"x...x...x...x...", "....x.......x...", "x.o.x.o.x.o.x.o."},
      {Wave::Pulse, 0.5f, 0.26f, {0.003f, 0.08f, 0.6f, 0.04f}, 6.0f, 10.0f},
      true};
  return Render(score);
}

}  // namespace backend::synth
