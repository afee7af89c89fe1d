/*
 * Exercises the engine's file helpers on real files in a temporary directory: whole-file reads
 * with a size cap, atomic replacement, setting a file aside and deletion. The fixture supplies the
 * directory and one target path in it; several tests list that directory afterwards to prove that
 * no stray file stays behind. Reads are judged by an outcome, the bytes and an error text, the
 * other operations by a status whose Ok() tells success.
 */
#include "platform/engine/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/fixtures/TempDataDir.h"
#include "tests/fixtures/TestFiles.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  fs::path Dir() const { return temp.Home(); }
  fs::path File() const { return temp.Home() / "SavedGame.json"; }

  TempDataDir temp;
};

TEST_F(FilesTest, ReadWholeFileTellsReadMissingTooLargeAndFailedApart) {
  const struct {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;
    engine::ReadOutcome outcome;
    std::string bytes;
  } cases[] = {
      {"regular file",
       [](const fs::path& dir) {
         // The explicit length 3 keeps the NUL and the "b"; built from the literal alone, the
         // string would end after "a".
         WriteFile(dir / "f", std::string("a\0b", 3));
         return dir / "f";
       },
       engine::ReadOutcome::Read, std::string("a\0b", 3)},
      {"empty file",
       [](const fs::path& dir) {
         WriteFile(dir / "f", "");
         return dir / "f";
       },
       engine::ReadOutcome::Read, ""},
      {"at the cap",
       [](const fs::path& dir) {
         // 16 bytes is exactly the cap passed to ReadWholeFile below, so the cap is inclusive and
         // 17 is the first size refused.
         WriteFile(dir / "f", std::string(16, 'x'));
         return dir / "f";
       },
       engine::ReadOutcome::Read, std::string(16, 'x')},
      {"missing", [](const fs::path& dir) { return dir / "none"; }, engine::ReadOutcome::Missing,
       ""},
      {"parent is a file",
       [](const fs::path& dir) {
         // Going through a plain file gives a different system error (ENOTDIR) from an absent name
         // (ENOENT), yet both have to come out as Missing.
         WriteFile(dir / "plain", "x");
         return dir / "plain" / "f";
       },
       engine::ReadOutcome::Missing, ""},
      {"over the cap",
       [](const fs::path& dir) {
         WriteFile(dir / "f", std::string(17, 'x'));
         return dir / "f";
       },
       engine::ReadOutcome::TooLarge, ""},
      {"directory",
       [](const fs::path& dir) {
         fs::create_directory(dir / "d");
         return dir / "d";
       },
       engine::ReadOutcome::Failed, ""},
      // Opening a FIFO for reading would wait for a writer forever.
      {"fifo",
       [](const fs::path& dir) {
         ::mkfifo((dir / "p").c_str(), 0600);
         return dir / "p";
       },
       engine::ReadOutcome::Failed, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir caseDir;
    const engine::FileRead read = engine::ReadWholeFile(c.make(caseDir.Home()), 16);
    EXPECT_EQ(read.outcome, c.outcome) << read.error;
    EXPECT_EQ(read.bytes, c.bytes);
    // A missing file is an ordinary answer, so its error text must be empty just as after a
    // successful read.
    const bool failed =
        c.outcome == engine::ReadOutcome::TooLarge || c.outcome == engine::ReadOutcome::Failed;
    EXPECT_EQ(!read.error.empty(), failed) << read.error;
  }
}

TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  // Much longer than the new content, so an overwrite that did not truncate would leave a tail of
  // 'o' behind.
  WriteFile(File(), std::string(5000, 'o'));
  ASSERT_TRUE(engine::WriteFileAtomic(File(), "new").Ok());
  EXPECT_EQ(ReadFile(File()), "new");
  EXPECT_EQ(FileNames(Dir()), (std::vector<std::string>{"SavedGame.json"}));
}

// A player who made the save read-only, or shared it with the group, keeps that choice.
TEST_F(FilesTest, AtomicWriteKeepsTheModeOfTheFileItReplaces) {
  for (const fs::perms mode : {fs::perms(0444), fs::perms(0640), fs::perms(0600)}) {
    SCOPED_TRACE(static_cast<int>(mode));
    // The round before may have left the file at 0444, which an ordinary user cannot open for
    // writing.
    fs::remove(File());
    WriteFile(File(), "old");
    fs::permissions(File(), mode);
    ASSERT_TRUE(engine::WriteFileAtomic(File(), "new").Ok());
    EXPECT_EQ(ReadFile(File()), "new");
    EXPECT_EQ(fs::status(File()).permissions(), mode);
  }
  fs::remove(File());
  ASSERT_TRUE(engine::WriteFileAtomic(File(), "first").Ok());
  EXPECT_EQ(fs::status(File()).permissions(), fs::perms(0600))
      << "a new file is the player's alone";
}

TEST_F(FilesTest, FailedAtomicWriteLeavesNoTemporaryAndNamesThePath) {
  // A directory at the target path cannot be replaced by a file, which forces the failure.
  fs::create_directory(File());
  const engine::FileStatus status = engine::WriteFileAtomic(File(), "new");
  EXPECT_FALSE(status.Ok());
  EXPECT_NE(status.error.find(File().string()), std::string::npos) << status.error;
  EXPECT_TRUE(fs::is_directory(File()));
  EXPECT_EQ(FileNames(Dir()), (std::vector<std::string>{"SavedGame.json"}));

  const engine::FileStatus noDir = engine::WriteFileAtomic(Dir() / "missing" / "f", "new");
  EXPECT_FALSE(noDir.Ok());
}

TEST_F(FilesTest, SetAsideKeepsEveryCopyBesideTheFile) {
  std::vector<fs::path> copies;
  // The reason "corrupt" is the same each time, so the second and third moves must find a name
  // that is still free instead of overwriting an earlier copy.
  for (const char* bytes : {"first", "second", "third"}) {
    WriteFile(File(), bytes);
    fs::path movedTo;
    ASSERT_TRUE(engine::SetAside(File(), "corrupt", movedTo).Ok());
    EXPECT_EQ(movedTo.parent_path(), Dir());
    EXPECT_TRUE(movedTo.filename().string().starts_with("SavedGame.json.corrupt"));
    EXPECT_EQ(ReadFile(movedTo), bytes);
    copies.push_back(movedTo);
  }
  EXPECT_FALSE(engine::FileExists(File()));
  EXPECT_EQ(ReadFile(copies[0]), "first");
  EXPECT_EQ(FileNames(Dir()).size(), 3u);

  // The file has already been moved away, so this call has nothing to move and must leave the
  // output path empty.
  fs::path movedTo;
  EXPECT_FALSE(engine::SetAside(File(), "corrupt", movedTo).Ok());
  EXPECT_TRUE(movedTo.empty());
}

TEST_F(FilesTest, DeleteFileIfExistsAcceptsAMissingFile) {
  WriteFile(File(), "x");
  EXPECT_TRUE(engine::DeleteFileIfExists(File()).Ok());
  EXPECT_FALSE(engine::FileExists(File()));
  EXPECT_TRUE(engine::DeleteFileIfExists(File()).Ok());
  // Turns the path into a directory with something in it; the delete must report failure, not
  // remove the tree.
  fs::create_directories(File() / "inside");
  EXPECT_FALSE(engine::DeleteFileIfExists(File()).Ok());
}

}  // namespace
