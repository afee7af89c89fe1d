/*
 * Checks where the game's data directory lies and what happens when it is made. The path comes
 * from XDG_DATA_HOME if that is an absolute path, and otherwise from HOME. The tests steer it
 * through environment variables, which belong to the whole process, so each change is tied to a
 * scope and undone in reverse order.
 */
#include "platform/engine/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/fixtures/TempDataDir.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      // The value is copied because the pointer from getenv may no longer be valid after the
      // setenv below.
      old_ = old;
    }
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  // Empty means the variable was not set, which is different from set to an empty text; the
  // destructor then unsets it.
  std::optional<std::string> old_;
};

TEST(DataDirectoryTest, FollowsXdgDataHomeAndFallsBackToHome) {
  TempDataDir temp;
  EXPECT_EQ(engine::DataDirectoryPath(), temp.Home() / "missiondrive");
  EXPECT_EQ(engine::DataFilePath("SavedGame.json"),
            temp.Home() / "missiondrive" / "SavedGame.json");

  const ScopedEnv home("HOME", "/home/player");
  for (const char* ignored : {"relative/dir", ""}) {
    const ScopedEnv xdg("XDG_DATA_HOME", ignored);
    EXPECT_EQ(engine::DataDirectoryPath(), fs::path("/home/player/.local/share/missiondrive"));
  }
}

TEST(DataDirectoryTest, EnsureCreatesTheDirectoryOrSaysWhyNot) {
  TempDataDir temp;
  EXPECT_TRUE(engine::EnsureDataDirectory().Ok());
  EXPECT_TRUE(fs::is_directory(temp.GameDir()));
  EXPECT_TRUE(engine::EnsureDataDirectory().Ok());

  // This remove works only on an empty directory, so it also relies on EnsureDataDirectory leaving
  // no file inside.
  fs::remove(temp.GameDir());
  std::ofstream(temp.GameDir()) << "x";
  const engine::FileStatus status = engine::EnsureDataDirectory();
  EXPECT_FALSE(status.Ok());
  EXPECT_NE(status.error.find(temp.GameDir().string()), std::string::npos) << status.error;
}

}  // namespace
