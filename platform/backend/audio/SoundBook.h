// The sound clips' recipes, authored in the resource "Audio/SoundClips": named tones, and for
// each clip name the game plays ("sounds/click.wav") the parameters of the kind of sound that
// makes it: a tick, a beep, a jingle of notes, an engine hum or a chiptune score.
// Read once, when the window's audio is set up. A missing or faulty file, and each faulty clip
// or tone, is named in an error line; what cannot be read is left out, and a clip left out
// plays the soft blip, so play goes on.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/backend/audio/SynthVoices.h"

namespace engine {
class Engine;
}

namespace backend::synth {

// A crisp tick: a tone gliding down from hz + glideHz to hz over a burst of noise ("snap").
struct TickRecipe {
  double seconds = 0.0;
  int seed = 1;
  double hz = 0.0;
  double glideHz = 0.0;
  double glideSeconds = 0.0;  // time constant of the glide
  double decaySeconds = 0.0;  // of the tone
  double snapGain = 0.0;
  double snapDecaySeconds = 0.0;
  double attackSeconds = 0.0;
  float peak = 0.0f;
};

struct Partial {
  double hz = 0.0;
  double gain = 0.0;
};

// One beep of partials at the start of a clip of `seconds`, silence for the rest (it loops).
struct BeepRecipe {
  double seconds = 0.0;
  double beepSeconds = 0.0;
  double attackSeconds = 0.0;
  double decaySeconds = 0.0;
  std::vector<Partial> partials;
  float peak = 0.0f;
};

struct JingleNote {
  double at = 0.0;  // seconds from the clip's start
  float held = 0.0f;
  std::string note;  // "C5", "F#4"
  std::string tone;  // a name of the book's tones
};

// Notes added in their listed order into a one-off clip of `seconds`.
struct JingleRecipe {
  double seconds = 0.0;
  std::vector<JingleNote> notes;
  float peak = 0.0f;
};

// A looping engine hum at hz for pitch 1: a stack of harmonics with a half-rate chug, an
// unevenness of `jitter` per firing cycle and a low-passed exhaust rasp.
struct HumRecipe {
  double hz = 0.0;
  std::vector<double> harmonics;
  double seconds = 0.0;  // a whole number of firing cycles, so the loop joins
  int seed = 1;
  float jitter = 0.0f;
  float raspSmoothing = 0.0f;  // share of the way to each new noise sample
  double raspGain = 0.0;
  double chug = 0.0;
  float peak = 0.0f;
};

// One bar of sixteenths, the same in every bar: 'x' hits; for the hat 'o' rings open.
struct DrumsRecipe {
  std::string kick;
  std::string snare;
  std::string hat;
  float kickGain = 0.0f;
  float snareGain = 0.0f;
  float hatGain = 0.0f;
  float openHatGain = 0.0f;
  float hatSeconds = 0.0f;
  float openHatSeconds = 0.0f;
  int seed = 1;
};

enum class BassLine { RootAndFifth, Octaves };

// A looping tune: per bar, eight eighth notes of lead ("C5", "F#4"; "-" holds the note
// before, "." rests) and a chord ("C3", or "A2m" for minor) that the arpeggio and the bass
// follow; the drums repeat one bar.
struct ScoreRecipe {
  double bpm = 0.0;
  std::vector<std::string> lead;
  std::vector<std::string> chords;
  DrumsRecipe drums;
  std::string leadTone;
  std::string arpeggioTone;
  std::string bassTone;
  BassLine bassLine = BassLine::RootAndFifth;
  float peak = 0.0f;
};

using ClipRecipe = std::variant<TickRecipe, BeepRecipe, JingleRecipe, HumRecipe, ScoreRecipe>;

struct SoundBook {
  static constexpr std::string_view kResource = "Audio/SoundClips";
  // No clip is made longer than this.
  static constexpr double kLongestClipSeconds = 60.0;
  static constexpr int kStepsPerBar = 8;  // a score's lead is written in eighth notes
  static constexpr int kDrumStepsPerBar = 16;

  std::map<std::string, Tone, std::less<>> tones;
  std::map<std::string, ClipRecipe, std::less<>> clips;

  // Reads the resource through the engine's resources (error lines as above).
  static SoundBook Load(engine::Engine& engine);
};

}  // namespace backend::synth
