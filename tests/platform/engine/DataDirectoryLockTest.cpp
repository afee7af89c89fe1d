// One owner per data directory: the lock is exclusive, refusing it touches nothing, it is never
// handed to a program the game starts, and only its owner removes leftover temporaries.
#include "platform/engine/DataDirectoryLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixtures/TempDataDir.h"
#include "tests/fixtures/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::DataDirectoryLock;

TEST(DataDirectoryLockTest, OneOwnerAtATimeAndTheNextOnceItIsGone) {
  TempDataDir dir;
  // The attempt is held in an optional so that reset() can destroy it, and the lock with it, in
  // the middle of the test.
  std::optional<DataDirectoryLock::Attempt> first = DataDirectoryLock::Take();
  ASSERT_EQ(first->outcome, DataDirectoryLock::Outcome::Taken) << first->error;
  ASSERT_TRUE(first->lock);
  EXPECT_EQ(first->lock->Directory(), dir.GameDir());
  // Taking the lock has created the directory and the lock file, and nothing else.
  EXPECT_EQ(FileNames(dir.GameDir()), (std::vector<std::string>{"missiondrive.lock"}));

  // The second take comes from the same process and must still be refused. A POSIX record lock
  // belongs to the whole process and would by itself let it through.
  const DataDirectoryLock::Attempt second = DataDirectoryLock::Take();
  EXPECT_EQ(second.outcome, DataDirectoryLock::Outcome::HeldElsewhere);
  EXPECT_FALSE(second.lock);

  first.reset();
  // The attempt is a temporary, so the lock taken here is released again at the end of the
  // statement.
  EXPECT_EQ(DataDirectoryLock::Take().outcome, DataDirectoryLock::Outcome::Taken);
}

// Another instance's temporary may be its save in progress.
TEST(DataDirectoryLockTest, ARefusedTakeTouchesNothing) {
  TempDataDir dir;
  const DataDirectoryLock::Attempt owner = DataDirectoryLock::Take();
  ASSERT_TRUE(owner.lock);
  WriteFile(dir.GameDir() / "SavedGame.json", "saved");
  WriteFile(dir.GameDir() / "SavedGame.json.tmp-a1B2c3", "a save in progress");
  // The time is read after the owner has taken the lock, so any difference below would come from
  // the refused take writing to the file.
  const auto stamp = fs::last_write_time(dir.GameDir() / "missiondrive.lock");

  EXPECT_EQ(DataDirectoryLock::Take().outcome, DataDirectoryLock::Outcome::HeldElsewhere);
  EXPECT_EQ(FileNames(dir.GameDir()),
            (std::vector<std::string>{"SavedGame.json", "SavedGame.json.tmp-a1B2c3",
                                      "missiondrive.lock"}));
  EXPECT_EQ(fs::last_write_time(dir.GameDir() / "missiondrive.lock"), stamp);
}

// A program the game starts (the browser for a web address) may outlive it; it must not keep the
// directory locked.
TEST(DataDirectoryLockTest, AStartedProgramDoesNotInheritTheLock) {
  TempDataDir dir;
  std::optional<DataDirectoryLock::Attempt> owner = DataDirectoryLock::Take();
  ASSERT_TRUE(owner->lock);
  // After fork the child holds copies of the parent's open descriptors, the lock's among them.
  // Only a descriptor marked close-on-exec goes away when sleep starts.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The exec has happened once the child runs sleep; until then it shares the parent's files.
  const fs::path exe = "/proc/" + std::to_string(child) + "/exe";
  std::error_code ec;
  // The wait lasts at most about a second, 500 turns of 2 ms. A failed read gives an empty path,
  // which isn't "sleep", so the loop simply tries again.
  for (int i = 0; i < 500 && fs::read_symlink(exe, ec).filename() != "sleep"; ++i) {
    ::usleep(2000);
  }
  ASSERT_EQ(fs::read_symlink(exe, ec).filename(), "sleep");
  // The child is still sleeping when the parent lets go. Had it kept the descriptor, the take
  // below would find the directory held.
  owner.reset();
  EXPECT_EQ(DataDirectoryLock::Take().outcome, DataDirectoryLock::Outcome::Taken);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

TEST(DataDirectoryLockTest, WhereNoLockCanBeHeldItSaysWhy) {
  const struct {
    const char* name;
    // The obstacle is planted before the take. Each function makes the directory itself where it
    // needs one, as the first case wants a file at that very path.
    void (*plant)(const fs::path& gameDir);
  } cases[] = {
      {"a file for the directory",
       [](const fs::path& gameDir) { WriteFile(gameDir, "not a directory"); }},
      {"a directory for the lock file",
       [](const fs::path& gameDir) { fs::create_directories(gameDir / "missiondrive.lock"); }},
      {"a link for the lock file",
       [](const fs::path& gameDir) {
         fs::create_directories(gameDir);
         // The link's target doesn't exist. An open that followed the link and created the file
         // would make "elsewhere", which the last check of the loop looks for.
         fs::create_symlink(gameDir / "elsewhere", gameDir / "missiondrive.lock");
       }},
      {"a FIFO for the lock file",
       [](const fs::path& gameDir) {
         // A plain open of a FIFO for one direction waits for the other end, so the take has to
         // answer here without blocking.
         fs::create_directories(gameDir);
         ::mkfifo((gameDir / "missiondrive.lock").c_str(), 0600);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    c.plant(dir.GameDir());
    const DataDirectoryLock::Attempt attempt = DataDirectoryLock::Take();
    EXPECT_EQ(attempt.outcome, DataDirectoryLock::Outcome::Unavailable);
    EXPECT_FALSE(attempt.lock);
    EXPECT_NE(attempt.error.find(dir.GameDir().string()), std::string::npos) << attempt.error;
    EXPECT_FALSE(fs::exists(dir.GameDir() / "elsewhere"));
  }
}

TEST(DataDirectoryLockTest, TheOwnerRemovesTheTemporariesOfInterruptedWritesAlone) {
  TempDataDir dir;
  const DataDirectoryLock::Attempt owner = DataDirectoryLock::Take();
  ASSERT_TRUE(owner.lock);
  // Only a file name followed by ".tmp-" and six letters or digits is a leftover, which fits three
  // of these. "abc" is too short, "abc-de" has six characters but one is a hyphen, and
  // ".tmp-a1B2c3" has no file name in front. The corrupt and edited copies must stay too.
  for (const char* name :
       {"SavedGame.json", "SavedGame.json.tmp-a1B2c3", "settings.json.tmp-zzzzzz",
        "AdsConsent.json.tmp-000000", "SavedGame.json.corrupt-20240101T000000Z",
        "SavedGame.json.edited-20240101T000000Z", "notes.tmp-abc", "notes.tmp-abc-de",
        ".tmp-a1B2c3"}) {
    WriteFile(dir.GameDir() / name, "x");
  }
  owner.lock->RemoveLeftoverTemporaries();
  // The names are expected in byte order: the dot, then capitals, then small letters.
  EXPECT_EQ(FileNames(dir.GameDir()),
            (std::vector<std::string>{".tmp-a1B2c3", "SavedGame.json",
                                      "SavedGame.json.corrupt-20240101T000000Z",
                                      "SavedGame.json.edited-20240101T000000Z", "missiondrive.lock",
                                      "notes.tmp-abc", "notes.tmp-abc-de"}));
}

}  // namespace
