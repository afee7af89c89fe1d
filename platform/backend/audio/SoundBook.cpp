/*
 * Reads the sound book, the recipes from which the game's clips are made, out of a JSON resource.
 * Load fetches the data and ReadBook takes the tones first, then each section of clips through
 * ReadSection with the recipe type that belongs to it. An entry passes two gates: the
 * AuthoredReader specializations fill its fields, then Checks looks at the values. Only an entry
 * that passes both enters the book; the others leave an error in the shared LoadContext, and Load
 * logs them all at the end. One bad clip therefore costs only itself.
 */
#include "platform/backend/audio/SoundBook.h"

#include <set>
#include <string>

#include "platform/backend/audio/ChipMusic.h"
#include "platform/engine/AuthoredValue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace engine {

// The table holds names alone, so a name's position is all that ties it to a value: keep the order
// and count of the enumerators.
template <>
struct EnumNames<backend::synth::Wave> {
  static constexpr std::array<std::string_view, 3> kNames = {"Pulse", "Triangle", "Sine"};
};

// RenderHarmony tests for Octaves only, so a value added here would play as root and fifth until
// it is handled there.
template <>
struct EnumNames<backend::synth::BassLine> {
  static constexpr std::array<std::string_view, 2> kNames = {"RootAndFifth", "Octaves"};
};

// The field table is static: it is built on the first read and shared by later ones. The quoted
// names are the keys used in the data, so renaming one means changing the resource too.
template <>
struct AuthoredReader<backend::synth::Envelope> {
  static void Read(const Json& json, backend::synth::Envelope& out, LoadContext& context) {
    using E = backend::synth::Envelope;
    static const auto fields = RecordFields<E>()
                                   .Field("attack", &E::attack)
                                   .Field("decay", &E::decay)
                                   .Field("sustain", &E::sustain)
                                   .Field("release", &E::release);
    fields.Read(json, out, context);
  }
};

// Placed after Envelope's reader because a specialization must be declared before the first use
// that would instantiate it; the same holds for a partial, a jingle's note and a score's drums.
template <>
struct AuthoredReader<backend::synth::Tone> {
  static void Read(const Json& json, backend::synth::Tone& out, LoadContext& context) {
    using T = backend::synth::Tone;
    static const auto fields = RecordFields<T>()
                                   .Field("wave", &T::wave)
                                   .Field("duty", &T::duty)
                                   .Field("gain", &T::gain)
                                   .Field("envelope", &T::envelope)
                                   .Field("vibratoHz", &T::vibratoHz)
                                   .Field("vibratoCents", &T::vibratoCents)
                                   .Field("bendSemitones", &T::bendSemitones);
    fields.Read(json, out, context);
  }
};

template <>
struct AuthoredReader<backend::synth::TickRecipe> {
  static void Read(const Json& json, backend::synth::TickRecipe& out, LoadContext& context) {
    using R = backend::synth::TickRecipe;
    static const auto fields = RecordFields<R>()
                                   .Field("seconds", &R::seconds)
                                   .Field("seed", &R::seed)
                                   .Field("hz", &R::hz)
                                   .Field("glideHz", &R::glideHz)
                                   .Field("glideSeconds", &R::glideSeconds)
                                   .Field("decaySeconds", &R::decaySeconds)
                                   .Field("snapGain", &R::snapGain)
                                   .Field("snapDecaySeconds", &R::snapDecaySeconds)
                                   .Field("attackSeconds", &R::attackSeconds)
                                   .Field("peak", &R::peak);
    fields.Read(json, out, context);
  }
};

template <>
struct AuthoredReader<backend::synth::Partial> {
  static void Read(const Json& json, backend::synth::Partial& out, LoadContext& context) {
    using R = backend::synth::Partial;
    static const auto fields = RecordFields<R>().Field("hz", &R::hz).Field("gain", &R::gain);
    fields.Read(json, out, context);
  }
};

template <>
struct AuthoredReader<backend::synth::BeepRecipe> {
  static void Read(const Json& json, backend::synth::BeepRecipe& out, LoadContext& context) {
    using R = backend::synth::BeepRecipe;
    static const auto fields = RecordFields<R>()
                                   .Field("seconds", &R::seconds)
                                   .Field("beepSeconds", &R::beepSeconds)
                                   .Field("attackSeconds", &R::attackSeconds)
                                   .Field("decaySeconds", &R::decaySeconds)
                                   .Field("partials", &R::partials)
                                   .Field("peak", &R::peak);
    fields.Read(json, out, context);
  }
};

template <>
struct AuthoredReader<backend::synth::JingleNote> {
  static void Read(const Json& json, backend::synth::JingleNote& out, LoadContext& context) {
    using R = backend::synth::JingleNote;
    static const auto fields = RecordFields<R>()
                                   .Field("at", &R::at)
                                   .Field("held", &R::held)
                                   .Field("note", &R::note)
                                   .Field("tone", &R::tone);
    fields.Read(json, out, context);
  }
};

template <>
struct AuthoredReader<backend::synth::JingleRecipe> {
  static void Read(const Json& json, backend::synth::JingleRecipe& out, LoadContext& context) {
    using R = backend::synth::JingleRecipe;
    static const auto fields = RecordFields<R>()
                                   .Field("seconds", &R::seconds)
                                   .Field("notes", &R::notes)
                                   .Field("peak", &R::peak);
    fields.Read(json, out, context);
  }
};

template <>
struct AuthoredReader<backend::synth::HumRecipe> {
  static void Read(const Json& json, backend::synth::HumRecipe& out, LoadContext& context) {
    using R = backend::synth::HumRecipe;
    static const auto fields = RecordFields<R>()
                                   .Field("hz", &R::hz)
                                   .Field("harmonics", &R::harmonics)
                                   .Field("seconds", &R::seconds)
                                   .Field("seed", &R::seed)
                                   .Field("jitter", &R::jitter)
                                   .Field("raspSmoothing", &R::raspSmoothing)
                                   .Field("raspGain", &R::raspGain)
                                   .Field("chug", &R::chug)
                                   .Field("peak", &R::peak);
    fields.Read(json, out, context);
  }
};

template <>
struct AuthoredReader<backend::synth::DrumsRecipe> {
  static void Read(const Json& json, backend::synth::DrumsRecipe& out, LoadContext& context) {
    using R = backend::synth::DrumsRecipe;
    static const auto fields = RecordFields<R>()
                                   .Field("kick", &R::kick)
                                   .Field("snare", &R::snare)
                                   .Field("hat", &R::hat)
                                   .Field("kickGain", &R::kickGain)
                                   .Field("snareGain", &R::snareGain)
                                   .Field("hatGain", &R::hatGain)
                                   .Field("openHatGain", &R::openHatGain)
                                   .Field("hatSeconds", &R::hatSeconds)
                                   .Field("openHatSeconds", &R::openHatSeconds)
                                   .Field("seed", &R::seed);
    fields.Read(json, out, context);
  }
};

// The three tones are read as plain names here; Checks later makes sure that the book has them.
template <>
struct AuthoredReader<backend::synth::ScoreRecipe> {
  static void Read(const Json& json, backend::synth::ScoreRecipe& out, LoadContext& context) {
    using R = backend::synth::ScoreRecipe;
    static const auto fields = RecordFields<R>()
                                   .Field("bpm", &R::bpm)
                                   .Field("lead", &R::lead)
                                   .Field("chords", &R::chords)
                                   .Field("drums", &R::drums)
                                   .Field("leadTone", &R::leadTone)
                                   .Field("arpeggioTone", &R::arpeggioTone)
                                   .Field("bassTone", &R::bassTone)
                                   .Field("bassLine", &R::bassLine)
                                   .Field("peak", &R::peak);
    fields.Read(json, out, context);
  }
};

}  // namespace engine

namespace backend::synth {
namespace {

// What a recipe must hold beyond its fields' kinds, so making its clip can neither divide by
// zero nor write outside it. Each check fails with the reason, or passes with an empty text.
class Checks {
 public:
  explicit Checks(const SoundBook& book) : book_(book) {}

  // The overload is picked by the recipe type ReadSection was instantiated with, so a new kind of
  // recipe needs its own operator() here.
  std::string operator()(const TickRecipe& r) const {
    return First({Length(r.seconds, "seconds"), Positive(r.glideSeconds, "glideSeconds"),
                  Positive(r.decaySeconds, "decaySeconds"),
                  Positive(r.snapDecaySeconds, "snapDecaySeconds"),
                  Positive(r.attackSeconds, "attackSeconds"), Positive(r.peak, "peak")});
  }

  std::string operator()(const BeepRecipe& r) const {
    if (std::string fault = Length(r.seconds, "seconds"); !fault.empty()) {
      return fault;
    }
    // Compared only once 'seconds' itself is known to be good. With 'seconds' at 0.3, a beep of
    // 0.1 passes and one of 0.4 is refused.
    if (!(r.beepSeconds > 0.0 && r.beepSeconds <= r.seconds)) {
      return "'beepSeconds' must be above 0 and at most 'seconds'";
    }
    return First({Positive(r.attackSeconds, "attackSeconds"),
                  Positive(r.decaySeconds, "decaySeconds"), Positive(r.peak, "peak")});
  }

  std::string operator()(const JingleRecipe& r) const {
    std::string fault = First({Length(r.seconds, "seconds"), Positive(r.peak, "peak")});
    // Stops at the first faulty note. Notes are counted from 1 in the message, so index 0 is
    // reported as "note 1".
    for (std::size_t i = 0; i < r.notes.size() && fault.empty(); ++i) {
      const JingleNote& note = r.notes[i];
      const std::string which = "note " + std::to_string(i + 1) + ": ";
      if (!(note.at >= 0.0 && note.at <= r.seconds) || !(note.held > 0.0f)) {
        fault = which + "'at' must lie within the clip and 'held' be above 0";
      } else if (!ParseNote(note.note)) {
        fault = which + "'" + note.note + "' is not a note";
      } else {
        fault = KnownTone(note.tone);
      }
    }
    return fault;
  }

  std::string operator()(const HumRecipe& r) const {
    if (std::string fault =
            First({Length(r.seconds, "seconds"), Positive(r.hz, "hz"), Positive(r.peak, "peak")});
        !fault.empty()) {
      return fault;
    }
    const auto period = static_cast<std::size_t>(kSampleRate / r.hz);
    // The cycle is cut down to whole samples and the clip must hold a whole number of them, so
    // that its end meets its start. If kSampleRate were 44100, 'hz' 440 would give a cycle of 100
    // samples, and 1 s, or 44100 samples, would pass as 441 cycles. A pitch above the sample rate
    // gives a cycle of 0, which has to be caught before the remainder is taken.
    if (period == 0 || SamplesOf(r.seconds) % period != 0) {
      return "'seconds' must be a whole number of cycles of 'hz'";
    }
    return r.harmonics.empty() ? "'harmonics' must not be empty" : "";
  }

  std::string operator()(const ScoreRecipe& r) const {
    // Comes first because the length below divides by 'bpm'. Written as a negated comparison, it
    // refuses NaN as well as zero and negative values.
    if (!(r.bpm > 0.0) || r.lead.empty()) {
      return "'bpm' must be above 0 and 'lead' hold a bar";
    }
    // A step lasts 30 / bpm seconds, the same as in RenderScore, so this is the length of the
    // buffer it will allocate: at 120 bpm each step adds 0.25 s.
    if (r.lead.size() * SoundBook::kStepsPerBar * 30.0 / r.bpm > SoundBook::kLongestClipSeconds) {
      return "the score must last at most " +
             std::to_string(static_cast<int>(SoundBook::kLongestClipSeconds)) + " s";
    }
    // RenderHarmony counts its bars by the chords while the buffer is sized by the lead. More
    // chords than bars would place notes past the end, and fewer would leave the last bars without
    // harmony.
    if (r.chords.size() != r.lead.size()) {
      return "'chords' must hold one chord per bar of 'lead'";
    }
    for (const std::string& chord : r.chords) {
      // RenderHarmony uses ParseChord's result without testing it, so a chord that cannot be
      // parsed must stop here.
      if (!ParseChord(chord)) {
        return "'" + chord + "' is not a chord";
      }
    }
    // The second argument is the set of characters allowed, not a pattern: only the hat may use
    // 'o'.
    if (!DrumPattern(r.drums.kick, "x.") || !DrumPattern(r.drums.snare, "x.") ||
        !DrumPattern(r.drums.hat, "xo.")) {
      return "each drum pattern must have " + std::to_string(SoundBook::kDrumStepsPerBar) +
             " steps of 'x' or '.' ('o' too for the hat)";
    }
    if (!LeadIsWellFormed(r.lead)) {
      return "each bar of 'lead' must have " + std::to_string(SoundBook::kStepsPerBar) +
             " steps, each a note, '-' or '.'";
    }
    return First({Positive(r.peak, "peak"), Positive(r.drums.hatSeconds, "drums' hatSeconds"),
                  Positive(r.drums.openHatSeconds, "drums' openHatSeconds"), KnownTone(r.leadTone),
                  KnownTone(r.arpeggioTone), KnownTone(r.bassTone)});
  }

  // Static and public because ReadTones checks a tone on its own, with no Checks object at hand.
  static std::string ToneFault(const synth::Tone& tone) {
    return tone.envelope.release > 0.0f ? "" : "the envelope's 'release' must be above 0";
  }

 private:
  // The list is complete before this runs, so every check in it has been evaluated. A check that
  // relies on an earlier one passing cannot share its list and needs a return in between, as for
  // beeps and hums.
  static std::string First(std::initializer_list<std::string> faults) {
    for (const std::string& fault : faults) {
      if (!fault.empty()) {
        return fault;
      }
    }
    return {};
  }
  static bool DrumPattern(const std::string& pattern, std::string_view steps) {
    return pattern.size() == SoundBook::kDrumStepsPerBar &&
           pattern.find_first_not_of(steps) == std::string::npos;
  }
  static std::string Positive(double value, const char* name) {
    // NaN fails this comparison too, so it is reported like zero or a negative number.
    return value > 0.0 ? "" : "'" + std::string(name) + "' must be above 0";
  }
  // The upper limit also bounds the memory a clip's samples can take.
  static std::string Length(double seconds, const char* name) {
    return seconds > 0.0 && seconds <= SoundBook::kLongestClipSeconds
               ? ""
               : "'" + std::string(name) + "' must be above 0 and at most " +
                     std::to_string(static_cast<int>(SoundBook::kLongestClipSeconds));
  }
  std::string KnownTone(const std::string& name) const {
    // Finds only tones already accepted into the book. A tone refused by ReadTones is missing
    // here, so each clip that names it is refused as well.
    return book_.tones.contains(name) ? "" : "there is no tone '" + name + "'";
  }

  // Held by reference, so the book must outlive the checks; ReadSection makes a Checks for one
  // call only.
  const SoundBook& book_;
};

// Clip names met so far in any section, faulty ones included.
using Described = std::set<std::string, std::less<>>;

// Reads one section, whose clips all share the type Recipe. A faulty clip is reported under its
// own name and skipped, and the loop goes on, so one load reports the faults of all the clips.
template <typename Recipe>
void ReadSection(const engine::Json& section, std::string_view kind, SoundBook& book,
                 Described& described, engine::LoadContext& context) {
  if (!section.is_object()) {
    context.SetSection("section '" + std::string(kind) + "'");
    context.Fail("expected an object of clips by name");
    return;
  }
  for (const auto& [name, value] : section.items()) {
    context.SetSection("clip '" + name + "'");
    // The name is noted before the clip is read, so a faulty first description still claims it.
    // The set spans all sections: a name under both 'beeps' and 'ticks' is kept from whichever
    // section is met first and reported in the other.
    if (!described.insert(name).second) {
      context.Fail("the clip is described twice");
      continue;
    }
    Recipe recipe;
    // The context gathers errors from the whole book, so only a change in their number shows that
    // this clip failed.
    const std::size_t errors = context.Errors().size();
    engine::ReadAuthored(value, recipe, context);
    if (context.Errors().size() != errors) {
      continue;
    }
    // Runs only on a recipe whose fields were all read without error, so no fault is reported for
    // a value that merely kept its default after a failed read.
    if (const std::string fault = Checks(book)(recipe); !fault.empty()) {
      context.Fail(fault);
      continue;
    }
    book.clips.emplace(name, std::move(recipe));
  }
}

// Goes through the same two gates as ReadSection but keeps no set of names, since all the tones
// come from one object.
void ReadTones(const engine::Json& section, SoundBook& book, engine::LoadContext& context) {
  if (!section.is_object()) {
    context.SetSection("section 'tones'");
    context.Fail("expected an object of tones by name");
    return;
  }
  for (const auto& [name, value] : section.items()) {
    context.SetSection("tone '" + name + "'");
    synth::Tone tone;
    const std::size_t errors = context.Errors().size();
    engine::ReadAuthored(value, tone, context);
    if (context.Errors().size() != errors) {
      continue;
    }
    if (const std::string fault = Checks::ToneFault(tone); !fault.empty()) {
      context.Fail(fault);
      continue;
    }
    book.tones.emplace(name, tone);
  }
}

void ReadBook(const engine::Json& data, SoundBook& book, engine::LoadContext& context) {
  if (!data.is_object()) {
    context.Fail("expected an object of sections");
    return;
  }
  // The tones first: the clips name them.
  if (data.contains("tones")) {
    ReadTones(data.at("tones"), book, context);
  }
  Described described;
  for (const auto& [section, value] : data.items()) {
    // Already read above. Sorted by key, as nlohmann's default object is, 'beeps' would come
    // before 'tones', and a jingle would be checked against a book without tones.
    if (section == "tones") {
      continue;
    }
    if (section == "ticks") {
      ReadSection<TickRecipe>(value, section, book, described, context);
    } else if (section == "beeps") {
      ReadSection<BeepRecipe>(value, section, book, described, context);
    } else if (section == "jingles") {
      ReadSection<JingleRecipe>(value, section, book, described, context);
    } else if (section == "hums") {
      ReadSection<HumRecipe>(value, section, book, described, context);
    } else if (section == "scores") {
      ReadSection<ScoreRecipe>(value, section, book, described, context);
    } else {
      // Clears the name left by the last clip read, which would otherwise be blamed for the
      // unknown section.
      context.SetSection({});
      context.Fail("unknown section '" + section +
                   "' (tones, ticks, beeps, jingles, hums or scores)");
    }
  }
}

}  // namespace

// Always returns a book: an empty one when the resource cannot be loaded, otherwise one with the
// entries that passed. Faults are only logged, so a caller cannot tell from the result that some
// clips were left out.
SoundBook SoundBook::Load(engine::Engine& engine) {
  SoundBook book;
  const nlohmann::json* data = engine.Assets().LoadData(kResource);
  if (data == nullptr) {
    engine::LogError("The game plays a soft blip for every sound: its clips cannot be read");
    return book;
  }
  engine::LoadContext context(engine, "resource '" + std::string(kResource) + "'");
  ReadBook(*data, book, context);
  for (const std::string& error : context.Errors()) {
    engine::LogError("Cannot read " + error);
  }
  return book;
}

}  // namespace backend::synth
