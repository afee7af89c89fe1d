/*
 * Turns a text score into the samples of one music loop. RenderScore sizes the buffer from the
 * number of lead bars and the tempo, then lets the lead, harmony and drum passes draw into it in
 * turn and levels the sum at the end. The passes trust their input: they follow tone names, chords
 * and drum steps unchecked, so a score must first pass the sound book's checks, which use
 * ParseChord and LeadIsWellFormed from here.
 */
#include "platform/backend/audio/ChipMusic.h"

#include <algorithm>
#include <cstdint>

#include "platform/backend/audio/SynthVoices.h"

namespace backend::synth {

namespace {

constexpr int kStepsPerBar = SoundBook::kStepsPerBar;
constexpr int kDrumStepsPerBar = SoundBook::kDrumStepsPerBar;

// Splits on runs of spaces, so "C4  - ." gives "C4", "-" and ".". The views point into the bar's
// own text, which must outlive them.
std::vector<std::string_view> Tokens(std::string_view bar) {
  std::vector<std::string_view> tokens;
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
  return tokens;
}

std::vector<std::string_view> Tokens(const std::vector<std::string>& bars) {
  std::vector<std::string_view> tokens;
  for (const std::string& bar : bars) {
    const std::vector<std::string_view> barTokens = Tokens(bar);
    tokens.insert(tokens.end(), barTokens.begin(), barTokens.end());
  }
  return tokens;
}

// Half a beat: at 120 bpm a step lasts 60 / 120 / 2 = 0.25 s.
double StepSeconds(const ScoreRecipe& score) {
  return 60.0 / score.bpm / 2.0;
}

// The name must be in the book, since the result of find is followed without a test.
const Tone& ToneOf(const SoundBook& book, const std::string& name) {
  return book.tones.find(name)->second;
}

void RenderLead(Canvas canvas, const ScoreRecipe& score, const Tone& tone) {
  const std::vector<std::string_view> tokens = Tokens(score.lead);
  const double step = StepSeconds(score);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::optional<float> midi = ParseNote(tokens[i]);
    if (!midi) {
      continue;
    }
    std::size_t held = 1;
    // The bars were joined into one row of steps, so a note can be held across a bar line. "C4 - -
    // ." holds three steps, which at 120 bpm sound for 3 * 0.25 * 0.92 = 0.69 s.
    while (i + held < tokens.size() && tokens[i + held] == "-") {
      ++held;
    }
    // A little gap before the next note keeps repeated notes distinct.
    const float seconds = static_cast<float>(held * step * 0.92);
    AddNote(canvas, SamplesOf(i * step), seconds, *midi, tone);
  }
}

void RenderHarmony(Canvas canvas, const ScoreRecipe& score, const Tone& arp, const Tone& bass) {
  const double step = StepSeconds(score);
  const int bars = static_cast<int>(score.chords.size());
  for (int bar = 0; bar < bars; ++bar) {
    const Chord chord = *ParseChord(score.chords[static_cast<std::size_t>(bar)]);
    const float root = chord.root;
    // The chord's notes start an octave above the bass: a root of 48 gives 60, 64 (63 when minor),
    // 67 and 72.
    const float tones[] = {root + 12, root + 12 + (chord.minor ? 3 : 4), root + 19, root + 24};
    for (int i = 0; i < kDrumStepsPerBar; ++i) {
      // Two arpeggio notes fall in each step, so a bar is filled exactly only while
      // kDrumStepsPerBar is twice kStepsPerBar.
      const double at = (bar * kStepsPerBar + i / 2.0) * step;
      AddNote(canvas, SamplesOf(at), static_cast<float>(step * 0.4), tones[i % 4], arp);
    }
    for (int i = 0; i < kStepsPerBar; ++i) {
      const double at = (bar * kStepsPerBar + i) * step;
      if (score.bassLine == BassLine::Octaves) {
        AddNote(canvas, SamplesOf(at), static_cast<float>(step * 0.8), root + (i % 2) * 12, bass);
      } else if (i % 2 == 0) {
        const float note = i % 4 == 0 ? root : root + 7;  // root, then fifth
        AddNote(canvas, SamplesOf(at), static_cast<float>(step * 1.8), note, bass);
      }
    }
  }
}

void RenderDrums(Canvas canvas, const ScoreRecipe& score) {
  const DrumsRecipe& drums = score.drums;
  Noise noise(static_cast<std::uint32_t>(drums.seed));
  const double sixteenth = StepSeconds(score) / 2.0;
  const int bars = static_cast<int>(score.lead.size());
  for (int bar = 0; bar < bars; ++bar) {
    for (int i = 0; i < kDrumStepsPerBar; ++i) {
      const std::size_t at = SamplesOf((bar * kDrumStepsPerBar + i) * sixteenth);
      const auto index = static_cast<std::size_t>(i);
      // The same one-bar patterns repeat in each bar; they are indexed unchecked and so need
      // kDrumStepsPerBar characters.
      if (drums.kick[index] == 'x') {
        AddKick(canvas, at, drums.kickGain);
      }
      if (drums.snare[index] == 'x') {
        AddSnare(canvas, at, drums.snareGain, noise);
      }
      if (drums.hat[index] != '.') {
        const bool open = drums.hat[index] == 'o';
        AddHat(canvas, at, open ? drums.openHatGain : drums.hatGain,
               open ? drums.openHatSeconds : drums.hatSeconds, noise);
      }
    }
  }
}

}  // namespace

std::optional<Chord> ParseChord(std::string_view text) {
  const bool minor = text.ends_with('m');
  if (minor) {
    text.remove_suffix(1);
  }
  const std::optional<float> root = ParseNote(text);
  if (!root) {
    return std::nullopt;
  }
  return Chord{*root, minor};
}

// A bar with a step too many or too few would shift every later note, because RenderLead joins the
// bars. An empty list passes, so the caller has to refuse it itself.
bool LeadIsWellFormed(const std::vector<std::string>& bars) {
  for (const std::string& bar : bars) {
    const std::vector<std::string_view> steps = Tokens(bar);
    if (steps.size() != kStepsPerBar) {
      return false;
    }
    for (std::string_view step : steps) {
      if (step != "-" && step != "." && !ParseNote(step)) {
        return false;
      }
    }
  }
  return true;
}

std::vector<float> RenderScore(const ScoreRecipe& score, const SoundBook& book) {
  const auto bars = static_cast<double>(score.lead.size());
  std::vector<float> samples(SamplesOf(bars * kStepsPerBar * StepSeconds(score)), 0.0f);
  const Canvas canvas{samples, true};
  RenderLead(canvas, score, ToneOf(book, score.leadTone));
  RenderHarmony(canvas, score, ToneOf(book, score.arpeggioTone), ToneOf(book, score.bassTone));
  RenderDrums(canvas, score);
  // Levelled last, over all the layers together, so the tones' and drums' gains set only the
  // balance between them.
  Normalize(samples, score.peak);
  return samples;
}

}  // namespace backend::synth
