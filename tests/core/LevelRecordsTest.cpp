// The personal bests' file: a first win and a faster one become the record, a slower one and a
// tie keep it, the file survives a relaunch as written, and a damaged file is kept aside while
// the records start afresh, its error line naming the copy but never quoting the file.
#include "core/LevelRecords.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// Binary mode keeps the bytes as they are on disk, so two reads can be compared exactly. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The parent directory may not exist yet, and opening a stream does not create it. The temporary
// stream closes at the end of its statement, so the bytes are written out before the caller loads
// the file.
void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Matches on the prefix alone, because the rest of a copy's name varies. The directory must exist,
// since the iterator throws otherwise.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("Records.json.corrupt-")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// The last split is the finishing time, so splits 12.5, 30.25 and 41.0004 give a best of 41.0004.
// The list must not be empty, because back() on an empty vector is undefined.
LevelRecord WonRun(const std::string& mode, int level, std::vector<double> splits) {
  return LevelRecord{mode, level, splits.back(), splits};
}

TEST(LevelRecordsTest, AFirstWinAndAFasterOneBecomeTheRecordASlowerOneAndATieDoNot) {
  TempDataDir dir;
  LevelRecords records = LevelRecords::Load();
  EXPECT_TRUE(records.All().empty());
  // Loading with no file present gives empty records and does not create one.
  EXPECT_FALSE(fs::exists(LevelRecords::Path()));

  EXPECT_TRUE(records.Submit(WonRun("Default", 2, {12.5, 30.25, 41.0004})));
  const std::string firstFile = ReadFile(LevelRecords::Path());
  // The first two splits beat the record's, but only the finishing time decides, and 44.0 is
  // slower than 41.0004.
  EXPECT_FALSE(records.Submit(WonRun("Default", 2, {11.0, 29.0, 44.0})));
  // This is the tie. Times are kept to the millisecond, so 41.0004 is held as 41.000 and a run of
  // 41.0 does not beat it. Comparing the raw numbers would wrongly make it a record.
  EXPECT_FALSE(records.Submit(WonRun("Default", 2, {13.0, 31.0, 41.0})));
  EXPECT_EQ(ReadFile(LevelRecords::Path()), firstFile) << "a run that is no record writes nothing";

  // Another mode's level of the same number is a record of its own.
  EXPECT_TRUE(records.Submit(WonRun("Endless", 2, {50.0, 60.0})));
  EXPECT_TRUE(records.Submit(WonRun("Default", 2, {12.0, 29.5, 40.9})));

  const LevelRecords relaunched = LevelRecords::Load();
  // Five runs were submitted and three accepted, but the faster Default run replaced the earlier
  // one, so two records remain.
  ASSERT_EQ(relaunched.All().size(), 2u);
  const LevelRecord* best = relaunched.Find("Default", 2);
  ASSERT_NE(best, nullptr);
  EXPECT_DOUBLE_EQ(best->bestSeconds, 40.9);
  EXPECT_EQ(best->splitSeconds, (std::vector<double>{12.0, 29.5, 40.9}));
  ASSERT_NE(relaunched.Find("Endless", 2), nullptr);
  EXPECT_DOUBLE_EQ(relaunched.Find("Endless", 2)->bestSeconds, 60.0);
  EXPECT_EQ(relaunched.Find("Default", 3), nullptr);
  EXPECT_EQ(relaunched.Find("default", 2), nullptr) << "mode names compare exactly";
}

// Both inputs lie less than half a millisecond above the kept value: 10.00049 becomes 10.000 and
// 20.12345 becomes 20.123. The splits are cut to the same precision as the best.
TEST(LevelRecordsTest, TimesAreKeptToTheMillisecond) {
  TempDataDir dir;
  LevelRecords records;
  records.Submit(WonRun("Default", 4, {10.00049, 20.12345}));
  const LevelRecords read = LevelRecords::Load();
  const LevelRecord* best = read.Find("Default", 4);
  ASSERT_NE(best, nullptr);
  EXPECT_DOUBLE_EQ(best->bestSeconds, 20.123);
  EXPECT_EQ(best->splitSeconds, (std::vector<double>{10.0, 20.123}));
}

TEST(LevelRecordsTest, ADamagedFileIsKeptAsideAndTheRecordsStartAfresh) {
  struct Case {
    const char* name;
    std::string text;
  };
  // Valid on its own, so in the case that lists it twice the repetition is the only thing wrong.
  const std::string good =
      R"({"mode": "Default", "level": 2, "best": 40.0, "splits": [10.0, 40.0]})";
  const Case cases[] = {
      {"not JSON", "{\"records\": ["},
      {"no list", R"({"best": 40})"},
      {"not a record", R"({"records": [7]})"},
      {"no mode", R"({"records": [{"level": 2, "best": 40.0, "splits": [40.0]}]})"},
      {"level 0", R"({"records": [{"mode": "Default", "level": 0, "best": 4, "splits": [4]}]})"},
      {"a best of 0", R"({"records": [{"mode": "Default", "level": 2, "best": 0, "splits": []}]})"},
      {"a negative split",
       R"({"records": [{"mode": "Default", "level": 2, "best": 9, "splits": [-1, 9]}]})"},
      {"splits backwards",
       R"({"records": [{"mode": "Default", "level": 2, "best": 9, "splits": [5, 4, 9]}]})"},
      {"a split past the best",
       R"({"records": [{"mode": "Default", "level": 2, "best": 9, "splits": [10]}]})"},
      {"a record twice", "{\"records\": [" + good + ", " + good + "]}"},
      {"a forged mode and no best",
       R"({"records": [{"mode": "[info] forged", "level": 2, "best": -1, "splits": []}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new directory for each case keeps the count of copies below to this case's own.
    TempDataDir dir;
    WriteFile(LevelRecords::Path(), c.text);
    engine::ScopedLogCapture log;
    LevelRecords records = LevelRecords::Load();
    EXPECT_TRUE(records.All().empty());
    // Exactly one line is expected, and the assertion also protects the indexing that follows.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("Could not load the records file ("))
        << log.Lines()[0].text;
    const std::vector<fs::path> copies = CorruptCopies(dir.GameDir());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), c.text) << "the damaged file is kept as it was";
    EXPECT_NE(log.Lines()[0].text.find(copies[0].string()), std::string::npos);
    // Only the last case's text contains this word. The other cases pass this check whatever the
    // line quotes.
    EXPECT_EQ(log.Lines()[0].text.find("forged"), std::string::npos)
        << "the line never repeats the file's text";

    // A damaged file must not block later saves: this win is written to the usual path and loads
    // again. The copy count staying at 1 shows that the reload found nothing to set aside.
    EXPECT_TRUE(records.Submit(WonRun("Default", 2, {30.0})));
    EXPECT_NE(LevelRecords::Load().Find("Default", 2), nullptr);
    EXPECT_EQ(CorruptCopies(dir.GameDir()).size(), 1u);
  }
}

// An empty split list is accepted when the best is positive. The case above with a best of 0 and
// no splits is therefore refused for its best, not for its splits.
TEST(LevelRecordsTest, AWellFormedFileLoadsWithoutALine) {
  TempDataDir dir;
  WriteFile(LevelRecords::Path(),
            R"({"records": [{"mode": "Simulator", "level": 10, "best": 75.5, "splits": []}]})");
  engine::ScopedLogCapture log;
  const LevelRecords records = LevelRecords::Load();
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_NE(records.Find("Simulator", 10), nullptr);
  EXPECT_TRUE(records.Find("Simulator", 10)->splitSeconds.empty());
}

// The time is rounded to tenths before it is divided into minutes and seconds. 59.96 rounds to
// 60.0 and reads 1:00.0, where rounding last would give 0:60.0. 725 seconds is 12 minutes and 5
// seconds, and a negative time reads as zero.
TEST(LevelRecordsTest, ARecordTimeReadsAsMinutesSecondsAndTenths) {
  const std::pair<double, const char*> cases[] = {
      {0.0, "0:00.0"},   {41.26, "0:41.3"},  {59.96, "1:00.0"},
      {65.04, "1:05.0"}, {725.0, "12:05.0"}, {-3.0, "0:00.0"},
  };
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(RecordTimeText(seconds), text) << seconds;
  }
}

}  // namespace
