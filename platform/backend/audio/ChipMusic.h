// The game's music loops, rendered from the chiptune scores of the sound book (lead,
// arpeggio, bass, drums) so the last bar runs seamlessly into the first. Main thread, at first
// use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/audio/SoundBook.h"

namespace backend::synth {

// A chord of a score: its bass note (midi, around the third octave) and whether it is minor.
struct Chord {
  float root = 0.0f;
  bool minor = false;
};

// "C3", or "A2m" for minor; nullopt for anything else.
std::optional<Chord> ParseChord(std::string_view text);
// True when every bar holds SoundBook::kStepsPerBar steps, each a note, "-" or ".".
bool LeadIsWellFormed(const std::vector<std::string>& bars);

// The score's loop; its tones are the book's (the book's checks have passed).
std::vector<float> RenderScore(const ScoreRecipe& score, const SoundBook& book);

}  // namespace backend::synth
