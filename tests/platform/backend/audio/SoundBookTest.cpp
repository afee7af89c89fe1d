// The sound book read from authored data: the shipped file holds every clip without a fault;
// a missing or broken file, and each faulty clip or tone, is named in an error line and left
// out while the rest of the book is kept, so the game plays on (the blip stands in).
#include "platform/backend/audio/SoundBook.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

using backend::synth::SoundBook;

// A good tone, a faulty one and a good clip that every faulty case below sits next to.
constexpr const char* kGoodParts = R"({
  "tones": {"lead": {"wave": "Pulse", "envelope": {"release": 0.05}},
            "silent": {"envelope": {"release": 0}}},
  "beeps": {"good.wav": {"seconds": 1, "beepSeconds": 0.1, "attackSeconds": 0.01,
                         "decaySeconds": 0.05, "partials": [{"hz": 1000, "gain": 1}],
                         "peak": 0.5}}})";

class SoundBookTest : public ::testing::Test {
 protected:
  // Reads a book from the text as the resource's file; nullptr text: no file at all.
  SoundBook Read(const char* text) {
    const std::filesystem::path file =
        assets_.Home() / "resources" / (std::string(SoundBook::kResource) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    if (text != nullptr) {
      std::ofstream(file) << text;
    }
    EngineFixture fixture(assets_.Home());
    return SoundBook::Load(fixture.Engine());
  }

  // The good parts with the sections of the text laid over them.
  SoundBook ReadWith(const std::string& sections) {
    nlohmann::json data = nlohmann::json::parse(kGoodParts);
    data.merge_patch(nlohmann::json::parse("{" + sections + "}"));
    return Read(data.dump().c_str());
  }

  TempDataDir assets_;  // only its folder, for the authored file
};

TEST_F(SoundBookTest, TheShippedBookReadsWithoutAFault) {
  engine::ScopedLogCapture log;
  EngineFixture shipped(MD_ASSETS_DIR);
  const SoundBook book = SoundBook::Load(shipped.Engine());
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(book.clips.size(), 10u);
}

TEST_F(SoundBookTest, AMissingOrBrokenFileIsNamedAndLeavesTheBookEmpty) {
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {nullptr, "SoundClips.json does not exist"},
      {"{\"ticks\": ", "SoundClips.json is not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    engine::ScopedLogCapture log;
    const SoundBook book = Read(c.text);
    EXPECT_TRUE(book.clips.empty());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].text.find(c.fault), std::string::npos) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The game plays a soft blip for every sound: its clips cannot be "
                             "read"));
  }
}

TEST_F(SoundBookTest, EachFaultyClipIsNamedAndLeftOutAndTheRestIsKept) {
  const struct {
    std::string section;
    std::string error;
  } cases[] = {
      {R"("ticks": {"bad.wav": {"seconds": "long"}})",
       ", clip 'bad.wav', field 'seconds': expected a finite number"},
      {R"("ticks": {"bad.wav": {"secs": 1}})", ", clip 'bad.wav': unknown field 'secs'"},
      {R"("ticks": {"bad.wav": {"seconds": 600}})",
       ", clip 'bad.wav': 'seconds' must be above 0 and at most 60"},
      {R"("beeps": {"bad.wav": {"seconds": 1, "beepSeconds": 2, "attackSeconds": 0.1,
                               "decaySeconds": 0.1, "peak": 0.5}})",
       ", clip 'bad.wav': 'beepSeconds' must be above 0 and at most 'seconds'"},
      {R"("jingles": {"bad.wav": {"seconds": 1, "peak": 0.5,
                                 "notes": [{"at": 0, "held": 0.1, "note": "H5",
                                            "tone": "lead"}]}})",
       ", clip 'bad.wav': note 1: 'H5' is not a note"},
      {R"("jingles": {"bad.wav": {"seconds": 1, "peak": 0.5,
                                 "notes": [{"at": 0, "held": 0.1, "note": "C5",
                                            "tone": "silent"}]}})",
       ", clip 'bad.wav': there is no tone 'silent'"},
      {R"("hums": {"bad.wav": {"hz": 70, "harmonics": [1], "seconds": 0.5, "peak": 0.5}})",
       ", clip 'bad.wav': 'seconds' must be a whole number of cycles of 'hz'"},
      {R"("scores": {"bad.wav": {"bpm": 120, "lead": ["C5 - - - - - - -"], "chords": []}})",
       ", clip 'bad.wav': 'chords' must hold one chord per bar of 'lead'"},
      {R"("scores": {"bad.wav": {"bpm": 120, "lead": ["C5 - - - - - -"], "chords": ["C3"]}})",
       ", clip 'bad.wav': each drum pattern must have 16 steps of 'x' or '.' ('o' too for the "
       "hat)"},
      {R"("ticks2": {})",
       ": unknown section 'ticks2' (tones, ticks, beeps, jingles, hums or scores)"},
      {R"("ticks": {"good.wav": {}})", ", clip 'good.wav': the clip is described twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    engine::ScopedLogCapture log;
    const SoundBook book = ReadWith(c.section);
    EXPECT_FALSE(book.clips.contains("bad.wav"));
    EXPECT_TRUE(book.clips.contains("good.wav")) << "the rest of the book is kept";
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Cannot read resource 'Audio/SoundClips'" + c.error))
        << (log.Lines().empty() ? "no error" : log.Lines().back().text);
  }
}

TEST_F(SoundBookTest, AFaultyToneIsNamedAndLeftOut) {
  engine::ScopedLogCapture log;
  const SoundBook book = ReadWith("");
  EXPECT_TRUE(book.tones.contains("lead"));
  EXPECT_FALSE(book.tones.contains("silent"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Cannot read resource 'Audio/SoundClips', tone 'silent': the "
                           "envelope's 'release' must be above 0"));
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
