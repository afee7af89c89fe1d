/*
 * Takes the save file through its life in a real temporary directory: creating, writing, verifying
 * against the digest it carries, resetting, and failing or being killed midway. A typical test
 * changes the current SaveData record, saves it, edits the bytes on disk, loads again, and then
 * compares the record, the files left behind and the exact log lines. The record is shared by the
 * whole process, so it is replaced before each test and again before a fresh load; otherwise
 * values left in memory could pass for loaded ones.
 */
#include "core/Dunrik_SaveLoad.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/SaveDataJson.h"
#include "platform/engine/DataDirectoryLock.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/TempDataDir.h"
#include "tests/fixtures/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::LogLine;

// With the error code, a directory that cannot be opened gives an empty list and no exception.
// Copies are looked up by prefix because the rest of their name is not known to the test. The
// order is unspecified, so callers check the size before using an entry.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().filename().string().starts_with(prefix)) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Changes the first occurrence only. A missing text fails the test, so an edit that no longer
// applies cannot go unnoticed. EXPECT is used because ASSERT cannot return from a function with a
// result.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Some progress in every part of the record.
void FillProgress() {
  // These values differ from those of a new record, so a load and a reset can be told apart.
  // Several tests edit the written file by searching for its text, such as "Amount": 250,
  // "locked": false or "Shiness": 0.8, so a change here has to be made in their search strings
  // too.
  SaveData& record = SaveData::Instance();
  *record.UnlockedPlayers = {0, 2};
  *record.modesData = {{"Default", 10, 6, false}, {"Endless", 10, 1, true}};
  *record.items = {{Items::Coins, 250}, {Items::Gems, 12}, {Items::nitro, 3}};
  PlayerCarSettings& car = (*record.PlayerCarsettings)[2];
  car.UnlockedWheels = {0, 1};
  car.Wheels = 1;
  car.Shiness = 0.8f;
  car.MainClolor = {0.9f, 0.1f, 0.1f, 1.0f};
}

class Dunrik_SaveLoadTest : public ::testing::Test {
 protected:
  void SetUp() override { SaveData::MakeNewCurrent(); }

  fs::path SavePath() const { return Dunrik_SaveLoad::GetSavePath(); }
  // The current progress, without the digest of its last write.
  std::string ProgressText() const {
    return SaveDataJson::Write(Dunrik_SaveLoad::SaveObjectCreator());
  }
  std::vector<LogLine> LoadedOnly() const {
    return {{LogLevel::Info, "Game Load Successful --> " + SavePath().string()}};
  }
  std::vector<LogLine> ResetLines() const {
    return {{LogLevel::Warning, "Save file modification detected, Resetting your progress !"},
            {LogLevel::Info, "Game Load Successful --> " + SavePath().string()}};
  }
  // The lines of a load that found an edited file and kept it as copy.
  std::vector<LogLine> EditedLines(const fs::path& copy) const {
    std::vector<LogLine> lines = ResetLines();
    // The copy is made and logged before the reset is announced, so its line goes first.
    lines.insert(lines.begin(), {LogLevel::Info, "Kept the edited save file as " + copy.string()});
    return lines;
  }
  // Loads into a fresh record and returns the log lines of that load alone.
  std::vector<LogLine> LoadFresh() {
    // Clearing the log after the record is replaced and just before the load leaves only the
    // load's own lines to compare.
    SaveData::MakeNewCurrent();
    log.Clear();
    Dunrik_SaveLoad::LoadProgress();
    return log.Lines();
  }

  TempDataDir dir;
  engine::ScopedLogCapture log;
};

TEST_F(Dunrik_SaveLoadTest, NewGameWritesAFileThatCarriesItsOwnDigest) {
  EXPECT_EQ(Dunrik_SaveLoad::GetSavePath(), (dir.GameDir() / "SavedGame.json").string());
  Dunrik_SaveLoad::LoadProgress();
  EXPECT_EQ(log.Lines(),
            (std::vector<LogLine>{
                {LogLevel::Info, "New Game Creation Successful --> " + SavePath().string()}}));

  const std::string text = ReadFile(SavePath());
  const nlohmann::json file = nlohmann::json::parse(text);
  const std::string hash = file["hashOfSaveData"];
  // A SHA-256 digest has 32 bytes, which makes 64 hex digits.
  ASSERT_EQ(hash.size(), 64u);
  EXPECT_TRUE(std::all_of(hash.begin(), hash.end(),
                          [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }));
  // A file cannot contain the digest of its own final text, so the digest is taken while the
  // member is present but empty. Cutting the member out here would give a different digest.
  const std::string digestInput =
      Replaced(text, "\"hashOfSaveData\": \"" + hash + "\"", "\"hashOfSaveData\": \"\"");
  EXPECT_EQ(Dunrik_SaveLoad::HashGenerator(digestInput), hash);
  EXPECT_EQ(SaveData::Instance().hashOfSaveData, hash);

  ASSERT_EQ(file["PlayerCarsettings"].size(), 5u);
  for (const nlohmann::json& car : file["PlayerCarsettings"]) {
    // The comparison is made in float, the type of the record's fields; read as a double, 0.5
    // would still be equal to its float but 0.01 would not.
    EXPECT_EQ(car["Shiness"].get<float>(), 0.5f);
    for (const char* colour : {"MainClolor", "EmmisionClolor"}) {
      EXPECT_EQ(car[colour]["r"].get<float>(), 0.01f);
      EXPECT_EQ(car[colour]["g"].get<float>(), 0.01f);
      EXPECT_EQ(car[colour]["b"].get<float>(), 0.0f);
      EXPECT_EQ(car[colour]["a"].get<float>(), 1.0f);
    }
  }
  // The float nearest to 0.01 widens to about 0.0099999998 as a double. The file must show the
  // short form, since the digest is taken over this text.
  EXPECT_NE(text.find("\"r\": 0.01,"), std::string::npos);
}

TEST_F(Dunrik_SaveLoadTest, DigestIsSha256InLowerCaseHex) {
  // Fixed results notice a change that the save and load tests cannot: if writing and checking
  // changed together, those would still pass, but existing save files would no longer verify.
  EXPECT_EQ(Dunrik_SaveLoad::HashGenerator("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Dunrik_SaveLoad::HashGenerator(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// Files written before the game hashed on its own carry the same digest and load as they are.
TEST_F(Dunrik_SaveLoadTest, AFileFromAnEarlierBuildLoadsUntouched) {
  const std::string earlier = ReadFile(fs::path(MD_FIXTURES_DIR) / "../fuzz/corpus/progress.json");
  ASSERT_FALSE(earlier.empty());
  WriteFile(SavePath(), earlier);

  EXPECT_EQ(LoadFresh(), LoadedOnly());
  // Loading a file that verifies must not write it again, so the bytes have to be identical.
  EXPECT_EQ(ReadFile(SavePath()), earlier);
  EXPECT_EQ(SaveData::Instance().hashOfSaveData,
            "bb183e77ea2423f866fb90ac3abe246bce4ffa9b0e5cc0e4dbdca2b9bf01c19e");
  EXPECT_EQ(SaveData::Instance().modesData->at(0).unlockedLevels, 6);
}

TEST_F(Dunrik_SaveLoadTest, SavedProgressLoadsBackWhole) {
  FillProgress();
  Dunrik_SaveLoad::SaveProgress();
  // Taken before the load, as LoadFresh replaces the record that this text is made from.
  const std::string saved = ProgressText();
  const std::string savedHash = SaveData::Instance().hashOfSaveData;

  EXPECT_EQ(LoadFresh(), LoadedOnly());
  EXPECT_EQ(ProgressText(), saved);
  EXPECT_EQ(SaveData::Instance().hashOfSaveData, savedHash);

  // The store re-reads the file while the managers hold the record's lists.
  const auto heldItems = SaveData::Instance().items;
  log.Clear();
  Dunrik_SaveLoad::LoadProgress();
  EXPECT_EQ(log.Lines(), LoadedOnly());
  // Compares the pointers, not the contents. A load has to refill the existing list, because a
  // manager holding the old one would go on changing a list that is no longer saved.
  EXPECT_EQ(SaveData::Instance().items, heldItems);
  EXPECT_EQ(ProgressText(), saved);
}

// The reset keeps the edited file beside the new one, so nothing the player had is lost unseen.
TEST_F(Dunrik_SaveLoadTest, EditedValueResetsProgressAndKeepsTheEditedFile) {
  FillProgress();
  Dunrik_SaveLoad::SaveProgress();
  // The amount changes by one while the digest stays, so the file is still readable and only the
  // verification can refuse it.
  const std::string edited = Replaced(ReadFile(SavePath()), "\"Amount\": 250", "\"Amount\": 251");
  WriteFile(SavePath(), edited);

  const std::vector<LogLine> lines = LoadFresh();
  const std::vector<fs::path> copies = FilesStartingWith(dir.GameDir(), "SavedGame.json.edited-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadFile(copies[0]), edited);
  EXPECT_EQ(lines, EditedLines(copies[0]));
  EXPECT_EQ(ProgressText(), SaveDataJson::Write(SaveData{}));
  // The reset wrote a file with its own digest, so the next load succeeds without another reset,
  // and the kept copy is left alone.
  EXPECT_EQ(LoadFresh(), LoadedOnly());
  EXPECT_EQ(ReadFile(copies[0]), edited);
}

TEST_F(Dunrik_SaveLoadTest, ReindentedFileStillVerifies) {
  FillProgress();
  Dunrik_SaveLoad::SaveProgress();
  const std::string saved = ProgressText();
  std::string text = ReadFile(SavePath());
  // Each replacement removes four spaces and the search goes on from the tab just put in, so the
  // loop ends. The load still succeeds because the digest is checked over the parsed content
  // written out again, not over the bytes of the file.
  for (std::size_t at = text.find("    "); at != std::string::npos; at = text.find("    ", at)) {
    text.replace(at, 4, "\t");
  }
  WriteFile(SavePath(), text);

  EXPECT_EQ(LoadFresh(), LoadedOnly());
  EXPECT_EQ(ProgressText(), saved);
}

TEST_F(Dunrik_SaveLoadTest, EmptyOrMissingDigestResetsProgress) {
  FillProgress();
  Dunrik_SaveLoad::SaveProgress();
  const std::string text = ReadFile(SavePath());
  const std::string hashMember =
      "\"hashOfSaveData\": \"" + SaveData::Instance().hashOfSaveData + "\"";
  // The second variant also cuts the comma before the member, so the text stays valid JSON. The
  // file is then refused for its missing digest and not as unreadable.
  for (const std::string& edited : {Replaced(text, hashMember, "\"hashOfSaveData\": \"\""),
                                    Replaced(text, ",\n    " + hashMember, "")}) {
    // Takes over the data directory for this case, so SavePath leads into it and exactly one copy
    // is expected.
    TempDataDir caseDir;
    WriteFile(SavePath(), edited);
    const std::vector<LogLine> lines = LoadFresh();
    const std::vector<fs::path> copies =
        FilesStartingWith(caseDir.GameDir(), "SavedGame.json.edited-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(lines, EditedLines(copies[0]));
    EXPECT_EQ(ProgressText(), SaveDataJson::Write(SaveData{}));
  }
}

TEST_F(Dunrik_SaveLoadTest, MenuResetStartsANewGame) {
  FillProgress();
  Dunrik_SaveLoad::SaveProgress();
  Dunrik_SaveLoad::DeleteProgress();
  // The second call finds no file to delete and must be as quiet as the first.
  Dunrik_SaveLoad::DeleteProgress();
  EXPECT_TRUE(log.Lines().empty());
  // A missing file means a new game, not a modified one, so there is no warning and no copy.
  EXPECT_EQ(LoadFresh(),
            (std::vector<LogLine>{
                {LogLevel::Info, "New Game Creation Successful --> " + SavePath().string()}}));
  EXPECT_EQ(LoadFresh(), LoadedOnly());
}

// Every file the game cannot read is kept aside with its bytes, reported, and replaced by a new
// verified game.
TEST_F(Dunrik_SaveLoadTest, UnreadableFilesAreKeptAsideAndProgressResets) {
  FillProgress();
  Dunrik_SaveLoad::SaveProgress();
  const std::string valid = ReadFile(SavePath());
  const auto edit = [&](const std::string& from, const std::string& to) {
    return Replaced(valid, from, to);
  };
  // Edits that are awkward as text go through the parser. The ordered type keeps the members in
  // the order of the file.
  const auto editJson = [&](const std::function<void(nlohmann::ordered_json&)>& change) {
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(valid);
    change(json);
    return json.dump(4);
  };
  // The reason is a fragment looked for in the error line, which ties each case to the check meant
  // to refuse it. Most cases break one rule only: 2147483648 is one more than an int holds, and
  // the spaces after the valid file keep it valid JSON, so its size alone is wrong. The deep
  // nesting sits in a member the record does not know, which shows that the limit covers the whole
  // file.
  const struct {
    const char* name;
    std::string bytes;
    std::string reason;
    bool directory = false;
  } cases[] = {
      {"invalid JSON", valid.substr(0, valid.size() / 2), "not valid JSON"},
      {"array root", "[" + valid + "]", "the root is not an object"},
      {"object for a list", editJson([](auto& json) {
         // The library reads a braced list of pairs that start with a string as an object, so this
         // replaces the array with an object.
         json["items"] = {{"item", 0}};
       }),
       "items is not an array"},
      {"number for a bool", edit("\"locked\": false", "\"locked\": 0"), "locked is not a boolean"},
      {"2^31", edit("\"Amount\": 250", "\"Amount\": 2147483648"), "outside the 32-bit"},
      {"1.5 for an int", edit("\"Amount\": 250", "\"Amount\": 1.5"), "is not an integer"},
      {"1e400", edit("\"Shiness\": 0.8", "\"Shiness\": 1e400"), "number overflow"},
      {"deep nesting",
       edit("\"items\": [",
            "\"x\": " + std::string(40, '[') + std::string(40, ']') + ", \"items\": ["),
       "nested deeper"},
      {"over 1 MiB", valid + std::string(SaveDataJson::kMaxBytes, ' '), "larger than"},
      {"car array of 4", editJson([](auto& json) { json["PlayerCarsettings"].erase(4); }),
       "PlayerCarsettings has 4 entries, not 5"},
      {"item 9", edit("\"item\": 0", "\"item\": 9"), "not an Items value"},
      {"a directory at the path", "", "not a regular file", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir caseDir;
    const fs::path path = SavePath();
    if (c.directory) {
      // The entry inside shows that a directory is set aside with its contents and not emptied or
      // replaced.
      fs::create_directories(path / "inside");
    } else {
      WriteFile(path, c.bytes);
    }

    const std::vector<LogLine> lines = LoadFresh();

    const std::vector<fs::path> copies =
        FilesStartingWith(caseDir.GameDir(), "SavedGame.json.corrupt");
    ASSERT_EQ(copies.size(), 1u);
    if (c.directory) {
      EXPECT_TRUE(fs::is_directory(copies[0] / "inside"));
    } else {
      EXPECT_EQ(ReadFile(copies[0]), c.bytes);
    }
    // One error with the reason and the new name comes first, then the same two lines as for any
    // other reset.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_TRUE(lines[0].text.starts_with("Could not load the save file (")) << lines[0].text;
    EXPECT_NE(lines[0].text.find(c.reason), std::string::npos) << lines[0].text;
    EXPECT_TRUE(lines[0].text.ends_with("; kept it as " + copies[0].string())) << lines[0].text;
    EXPECT_EQ(std::vector<LogLine>(lines.begin() + 1, lines.end()), ResetLines());
    EXPECT_EQ(LoadFresh(), LoadedOnly());
  }
}

TEST_F(Dunrik_SaveLoadTest, FileThatCannotBeKeptAsideStaysAndProgressResetsInMemory) {
  // A path so long that the set-aside name would exceed PATH_MAX, while the file itself is
  // still readable: the rename fails and the file must not be touched.
  const std::size_t fileLength = 4085;
  // The length is worked out for the whole path of the file, so the part the game adds below the
  // home directory is taken off. On Linux a path may have 4095 characters, so 4085 leaves 10 for a
  // suffix.
  const std::size_t tail = std::string_view("/missiondrive/SavedGame.json").size();
  fs::path home = dir.Home();
  const std::string segment(200, 'd');
  // Long paths need many directories because a single name is limited, usually to 255 bytes.
  // Segments of 200 are added while one more still fits.
  while (home.string().size() + 1 + segment.size() + tail < fileLength) {
    home /= segment;
  }
  // The last name fills what is left. That can be exactly zero when the segments end one short of
  // the target, and the minimum of 1 then keeps the name from being empty, at the price of a path
  // one character longer.
  home /= std::string(std::max<std::size_t>(1, fileLength - tail - 1 - home.string().size()), 'e');
  fs::create_directories(home);
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  // The second text is readable but has no valid digest, so it takes the path of an edited file:
  // the error and the two reset lines. The unreadable one logs its error alone.
  const struct {
    const char* name;
    std::string bytes;
    std::string error;
    std::size_t lineCount;
  } cases[] = {
      {"unreadable", "{ not json", "nor keep it aside", 1},
      {"edited", SaveDataJson::Write(SaveData{}), "Could not keep the edited save file aside", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(SavePath(), c.bytes);
    // LoadFresh is not used here because it would replace the record before the load. With
    // progress in memory, the defaults found afterwards can only come from the load's own reset.
    FillProgress();

    log.Clear();
    Dunrik_SaveLoad::LoadProgress();

    ASSERT_EQ(log.Lines().size(), c.lineCount);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.error), std::string::npos) << log.Lines()[0].text;
    EXPECT_EQ(ReadFile(SavePath()), c.bytes);
    EXPECT_EQ(ProgressText(), SaveDataJson::Write(SaveData{}));
  }
}

// A kill -9 at any moment of a save leaves the old or the new complete file, and a half-written
// temporary is never used: the next start-up's owner of the directory removes it.
TEST_F(Dunrik_SaveLoadTest, KilledSavesAlwaysLeaveAVerifiedFile) {
  FillProgress();
  Dunrik_SaveLoad::SaveProgress();
  int lastAmount = (*SaveData::Instance().items)[0].Amount;
  // The wait before the kill runs from 100 to 2599 microseconds and differs from round to round,
  // so that the kill lands at different points of a save: round 0 waits 100, round 7 waits 100 +
  // 2779 % 2500, which is 379.
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child saves rising amounts until it is killed. It must not return into the test, and
    // _exit skips the destructors, so the child cannot clean up the directory the parent still
    // uses.
    if (child == 0) {
      for (int step = 1; step < 1000000; ++step) {
        (*SaveData::Instance().items)[0].Amount = lastAmount + step;
        Dunrik_SaveLoad::SaveProgress();
      }
      ::_exit(0);
    }
    ::usleep(static_cast<useconds_t>(100 + (round * 397) % 2500));
    ::kill(child, SIGKILL);
    // waitpid returns once the child is gone, so nothing else is writing when the files are
    // examined, and no zombie is left behind.
    int status = 0;
    ::waitpid(child, &status, 0);

    // The lock comes before the clean-up: only the owner of the directory may take a temporary for
    // a leftover, since otherwise it could belong to a save still being written.
    engine::DataDirectoryLock::Attempt start = engine::DataDirectoryLock::Take();
    ASSERT_TRUE(start.lock);
    start.lock->RemoveLeftoverTemporaries();
    ASSERT_EQ(LoadFresh(), LoadedOnly());
    const int amount = (*SaveData::Instance().items)[0].Amount;
    // Equal is allowed because the kill may come before the first save is finished. A smaller
    // amount would mean that an older file had come back.
    EXPECT_GE(amount, lastAmount);
    lastAmount = amount;
    EXPECT_TRUE(FilesStartingWith(dir.GameDir(), "SavedGame.json.tmp").empty());
  }
}

// Ignoring SIGXFSZ turns a write past the limit into a short write followed by EFBIG, the way a
// full disk fails.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise the
    // soft one again in the destructor.
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    savedHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  }
  // The limit goes back before the signal handler. In the other order a write in between could
  // still pass the limit and end the process.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, savedHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t savedHandler_ = SIG_DFL;
};

TEST_F(Dunrik_SaveLoadTest, FailedWriteKeepsTheOldFileAndTheProgressInMemory) {
  FillProgress();
  Dunrik_SaveLoad::SaveProgress();
  const std::string old = ReadFile(SavePath());
  (*SaveData::Instance().items)[0].Amount = 999;
  log.Clear();
  {
    // 100 bytes are less than the save file needs, so the write breaks off partway. The scope ends
    // before the checks, so the limit applies to this save alone.
    FileSizeLimit limit(100);
    Dunrik_SaveLoad::SaveProgress();
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Lines()[0].text.starts_with("Could not save progress: ")) << log.Lines()[0].text;
  // The old file is whole because the new text goes to a temporary first, and the failed save
  // removes that temporary.
  EXPECT_EQ(ReadFile(SavePath()), old);
  EXPECT_TRUE(FilesStartingWith(dir.GameDir(), "SavedGame.json.tmp").empty());
  EXPECT_EQ((*SaveData::Instance().items)[0].Amount, 999);

  log.Clear();
  // Nothing has to be repaired after the failure: the same call now succeeds and writes the 999
  // that had stayed in memory.
  Dunrik_SaveLoad::SaveProgress();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(LoadFresh(), LoadedOnly());
  EXPECT_EQ((*SaveData::Instance().items)[0].Amount, 999);
}

TEST_F(Dunrik_SaveLoadTest, DataDirectoryThatIsAFileFailsEachWriteAndPlayGoesOn) {
  // A regular file where the directory should be makes creating it fail, whatever rights the user
  // running the test has.
  WriteFile(dir.GameDir(), "not a directory");
  Dunrik_SaveLoad::LoadProgress();
  // The load finds no save file and starts a new game, and only the write that follows fails, so
  // the Info line comes before the error.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0],
            (LogLine{LogLevel::Info, "New Game Creation Successful --> " + SavePath().string()}));
  EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);
  EXPECT_TRUE(
      log.Lines()[1].text.starts_with("Could not save progress: cannot create the data "
                                      "directory"))
      << log.Lines()[1].text;

  FillProgress();
  log.Clear();
  Dunrik_SaveLoad::SaveProgress();
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(ReadFile(dir.GameDir()), "not a directory");
  // A failed save costs nothing in memory, so play can go on with the amount it had.
  EXPECT_EQ((*SaveData::Instance().items)[0].Amount, 250);
}

}  // namespace
