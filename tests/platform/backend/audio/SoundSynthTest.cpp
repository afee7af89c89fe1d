// The synthesised clips, from the shipped sound book: each is sample for sample the clip the
// game has always played; every clip the game's data names is made, sounds, has a sensible
// length, stays below full scale and off centre; looping clips run on seamlessly into their
// start; the countdown beeps right when its source starts; other names are not made; the music
// volume takes the scored loops alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/audio/SoundBook.h"
#include "platform/backend/audio/SoundSynth.h"
#include "platform/backend/audio/SynthVoices.h"
#include "tests/fixtures/EngineFixture.h"

namespace {

constexpr double kRate = backend::synth::kSampleRate;
constexpr std::size_t kSeamSamples = 64;

struct ClipUse {
  std::set<std::string> all;
  std::set<std::string> looped;  // played by a looping source
};

void Collect(const nlohmann::json& value, ClipUse& use) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text.starts_with("sounds/")) {
      use.all.insert(text);
    }
  } else if (value.is_object()) {
    if (value.value("type", "") == "AudioSource" && value.value("loop", false)) {
      use.looped.insert(value.value("clip", ""));
    }
    for (const auto& item : value.items()) {
      Collect(item.value(), use);
    }
  } else if (value.is_array()) {
    for (const auto& item : value) {
      Collect(item, use);
    }
  }
}

// Every clip named anywhere in the shipped scenes and resources.
const ClipUse& ClipsTheGameUses() {
  static const ClipUse use = [] {
    ClipUse found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(MD_ASSETS_DIR)) {
      if (entry.path().extension() == ".json") {
        std::ifstream file(entry.path());
        Collect(nlohmann::json::parse(file, nullptr, false), found);
      }
    }
    return found;
  }();
  return use;
}

const backend::synth::SoundBook& ShippedBook() {
  static const backend::synth::SoundBook book = [] {
    EngineFixture shipped(MD_ASSETS_DIR);
    return backend::synth::SoundBook::Load(shipped.Engine());
  }();
  return book;
}

std::optional<std::vector<float>> Clip(std::string_view name) {
  return backend::SynthesizeClip(ShippedBook(), name);
}

// FNV-1a over the samples' bits: any change to a single sample changes it.
std::uint64_t Fingerprint(const std::vector<float>& samples) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const float sample : samples) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &sample, sizeof bits);
    for (int byte = 0; byte < 4; ++byte) {
      hash = (hash ^ ((bits >> (8 * byte)) & 0xffu)) * 1099511628211ull;
    }
  }
  return hash;
}

struct Levels {
  double seconds = 0.0;
  float peak = 0.0f;
  double rms = 0.0;
  double mean = 0.0;
};

Levels Measure(const std::vector<float>& samples) {
  Levels levels;
  levels.seconds = static_cast<double>(samples.size()) / kRate;
  double squares = 0.0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    levels.peak = std::max(levels.peak, std::abs(samples[i]));
    squares += samples[i] * samples[i];
    levels.mean += samples[i];
  }
  const auto count = static_cast<double>(samples.size());
  levels.rms = std::sqrt(squares / count);
  levels.mean /= count;
  return levels;
}

struct Expected {
  double minSeconds;
  double maxSeconds;
};

const std::map<std::string, Expected>& ExpectedLengths() {
  static const std::map<std::string, Expected> lengths = {
      {"sounds/armor.wav", {0.5, 1.2}},        {"sounds/click.wav", {0.02, 0.1}},
      {"sounds/countdown.wav", {1.0, 1.0}},  // one beep per second of the timer
      {"sounds/engine.wav", {0.2, 2.0}},       {"sounds/level_complete.wav", {1.0, 3.0}},
      {"sounds/level_failed.wav", {1.0, 3.5}}, {"sounds/music_gameplay.wav", {8.0, 30.0}},
      {"sounds/music_menu.wav", {8.0, 30.0}},  {"sounds/nitro.wav", {0.8, 1.5}},
      {"sounds/stinger.wav", {0.2, 0.6}},
  };
  return lengths;
}

TEST(SoundSynthTest, EveryShippedClipIsTheOneTheGameHasAlwaysPlayed) {
  // Lengths and fingerprints of the clips as the synthesiser made them from its own tables,
  // before their parameters moved into the sound book, and of the items' clips as first made.
  const struct {
    const char* name;
    std::size_t samples;
    std::uint64_t fingerprint;
  } clips[] = {
      {"sounds/click.wav", 2160, 0x6274aab41dc20072},
      {"sounds/countdown.wav", 48000, 0x1bab41360de26ffc},
      {"sounds/engine.wav", 24000, 0xa4f86f641fcd1131},
      {"sounds/level_complete.wav", 81600, 0x5e4a5e395811246c},
      {"sounds/level_failed.wav", 117600, 0xbd82aba4751ffe0b},
      {"sounds/music_gameplay.wav", 614400, 0xa36c70e06273e227},
      {"sounds/music_menu.wav", 768000, 0xf62a13930f35bf53},
      {"sounds/nitro.wav", 57600, 0x22790e7718809035},
      {"sounds/stinger.wav", 19200, 0x225ec8c334ceb9ce},
      {"sounds/armor.wav", 43200, 0x4c3c5bf2025b8a09},
  };
  EXPECT_EQ(ShippedBook().clips.size(), std::size(clips));
  for (const auto& clip : clips) {
    SCOPED_TRACE(clip.name);
    const std::optional<std::vector<float>> made = Clip(clip.name);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->size(), clip.samples);
    EXPECT_EQ(Fingerprint(*made), clip.fingerprint);
  }
}

TEST(SoundSynthTest, EveryClipTheGameNamesIsMadeAndExpected) {
  const ClipUse& use = ClipsTheGameUses();
  ASSERT_FALSE(use.all.empty());
  EXPECT_TRUE(use.all.contains("sounds/engine.wav")) << "the cars carry their engine";
  for (const std::string& clip : use.all) {
    SCOPED_TRACE(clip);
    EXPECT_TRUE(Clip(clip).has_value());
    EXPECT_TRUE(ExpectedLengths().contains(clip));
  }
  for (const auto& [clip, recipe] : ShippedBook().clips) {
    EXPECT_TRUE(ExpectedLengths().contains(clip)) << clip;
  }
}

TEST(SoundSynthTest, EveryClipSoundsAtASensibleLengthBelowFullScale) {
  for (const auto& [name, expected] : ExpectedLengths()) {
    SCOPED_TRACE(name);
    const std::optional<std::vector<float>> clip = Clip(name);
    ASSERT_TRUE(clip.has_value());
    const Levels levels = Measure(*clip);
    EXPECT_GE(levels.seconds, expected.minSeconds);
    EXPECT_LE(levels.seconds, expected.maxSeconds);
    EXPECT_GT(levels.peak, 0.3f) << "audible next to the music";
    EXPECT_LT(levels.peak, 0.9f) << "headroom for the mix";
    EXPECT_GT(levels.rms, 0.03);
    EXPECT_LT(std::abs(levels.mean), 0.01) << "no DC offset";
  }
}

TEST(SoundSynthTest, LoopingClipsRunOnSeamlesslyIntoTheirStart) {
  std::set<std::string> loops = ClipsTheGameUses().looped;
  ASSERT_TRUE(loops.contains("sounds/music_gameplay.wav"));
  ASSERT_TRUE(loops.contains("sounds/engine.wav"));
  loops.insert("sounds/music_menu.wav");  // made to loop for the menus
  for (const std::string& name : loops) {
    SCOPED_TRACE(name);
    const std::vector<float> clip = Clip(name).value();
    // The jump from the last sample back to the first is no bigger than the steps either
    // side of it: a cut-off note or a restarted wave would stand out.
    float nearby = 0.0f;
    for (std::size_t i = 1; i < kSeamSamples; ++i) {
      nearby = std::max({nearby, std::abs(clip[i] - clip[i - 1]),
                         std::abs(clip[clip.size() - i] - clip[clip.size() - i - 1])});
    }
    EXPECT_LE(std::abs(clip.front() - clip.back()), 1.5f * nearby);
  }
}

TEST(SoundSynthTest, TheMusicIsTheScoredLoopsAndEverythingElseAnEffect) {
  for (const char* music : {"sounds/music_menu.wav", "sounds/music_gameplay.wav"}) {
    EXPECT_TRUE(backend::IsMusic(ShippedBook(), music)) << music;
  }
  for (const char* effect : {"sounds/click.wav", "sounds/engine.wav", "sounds/none.wav"}) {
    EXPECT_FALSE(backend::IsMusic(ShippedBook(), effect)) << effect;
  }
}

TEST(SoundSynthTest, OneShotClipsStartAndEndInSilence) {
  for (const char* name :
       {"sounds/click.wav", "sounds/level_complete.wav", "sounds/level_failed.wav",
        "sounds/countdown.wav", "sounds/nitro.wav", "sounds/stinger.wav", "sounds/armor.wav"}) {
    SCOPED_TRACE(name);
    const std::vector<float> clip = Clip(name).value();
    EXPECT_LT(std::abs(clip.front()), 0.01f);
    EXPECT_LT(std::abs(clip.back()), 0.01f) << "no click when the voice ends";
  }
}

TEST(SoundSynthTest, TheCountdownBeepsAtOnceAndIsQuietForTheRestOfItsSecond) {
  const std::vector<float> clip = Clip("sounds/countdown.wav").value();
  const auto beep = static_cast<std::size_t>(0.15 * kRate);
  float earlyPeak = 0.0f;
  float latePeak = 0.0f;
  for (std::size_t i = 0; i < clip.size(); ++i) {
    float& peak = i < beep ? earlyPeak : latePeak;
    peak = std::max(peak, std::abs(clip[i]));
  }
  EXPECT_GT(earlyPeak, 0.3f);
  EXPECT_LT(latePeak, 0.01f);
}

TEST(SoundSynthTest, UnknownNamesAreNotMadeAndTheBlipIsShortAndSoft) {
  EXPECT_FALSE(Clip("sounds/no_such_clip.wav").has_value());
  EXPECT_FALSE(Clip("").has_value());
  const Levels blip = Measure(backend::DefaultBlip());
  EXPECT_GT(blip.peak, 0.05f);
  EXPECT_LT(blip.peak, 0.4f);
  EXPECT_LT(blip.seconds, 0.2);
}

}  // namespace
