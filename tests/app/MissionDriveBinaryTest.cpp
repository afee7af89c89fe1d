// The executable's headless contract, run as a player or a CI script would run it.
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/fixtures/TempDataDir.h"

namespace {

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class MissionDriveBinaryTest : public ::testing::Test {
 protected:
  Outcome Launch(const std::string& arguments) {
    const auto out = dir.Home() / "out.txt";
    const auto err = dir.Home() / "err.txt";
    const std::string command = std::string("'") + MD_GAME_BINARY + "' " + arguments + " >'" +
                                out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
  }

  Outcome Script(const std::string& lines) {
    const auto path = dir.Home() / "script.txt";
    std::ofstream(path) << lines;
    return Launch("--headless --script '" + path.string() + "'");
  }

  TempDataDir dir;
};

TEST_F(MissionDriveBinaryTest, FramesRunHeadlessAndLogInTheFixedForm) {
  const Outcome run = Launch("--headless --frames 30");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.err.find("[info] New Game Creation Successful --> " +
                         (dir.GameDir() / "SavedGame.json").string() + "\n"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir.GameDir() / "SavedGame.json"));
}

TEST_F(MissionDriveBinaryTest, AScriptPlaysFromTheSplashToTheMainMenu) {
  const Outcome run = Script(R"(# first run
frames 1
click Canvas/ConsentPanel/Accept
dump
click Canvas/PrivacyPanel/Continue
wait 2.9
expect-scene SplashScreen
wait 0.2
expect-scene MainMenu
)");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("# scene SplashScreen\n"), std::string::npos);
  EXPECT_NE(run.out.find("Canvas/PrivacyPanel/Continue  shown  [RectTransform, Image, Button, "
                         "Text]  interactable  "
                         "\"Continue\"\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Dunrik_ModeManager  shown  [Dunrik_ModeManager]\n"), std::string::npos);
}

TEST_F(MissionDriveBinaryTest, FailuresEndTheRunWithTheirExitCodes) {
  struct Case {
    const char* script;
    int exitCode;
    const char* error;
  };
  const Case cases[] = {
      {"frames 1\nclick Canvas/Nothing\n", 1, "[error] script line 2: click: no object at"},
      {"frames 1\nclick Canvas/PrivacyPanel/Continue\n", 1, "is hidden"},
      {"click Canvas/Title\n", 1, "is not a button"},
      {"expect-scene MainMenu\n", 1, "expected scene 'MainMenu' but 'SplashScreen' is active"},
      {"ads rewarded complete\n", 1, "no rewarded video is on screen"},
      {"jump 3\n", 2, "unknown command 'jump'"},
      {"frames -4\n", 2, "frames needs a whole number"},
      {"key down Enter\n", 2, "key needs down or up"},
      {"frames 1\nexpect-text Canvas/Title MISSION  DRIVE\n", 1, "but it reads \"MISSION DRIVE\""},
      {"frames 1\nexpect-text Canvas Anything\n", 1, "no text at 'Canvas'"},
      {"drive throttle 1.5\n", 2, "drive needs"},
      {"drive gas 1\n", 2, "drive needs"},
      {"drive steer nan\n", 2, "drive needs"},
      {"drive throttle inf\n", 2, "drive needs"},
      {"drive brake -nan\n", 2, "drive needs"},
      {"frames 1\nexpect-text Canvas/Title MISSION DRIVE\ndrive steer -0.5\n", 0, ""},
      {"wait-for Canvas/PrivacyPanel/Continue 0.5\n", 1,
       "wait-for: 'Canvas/PrivacyPanel/Continue' was not ready within 0.5 s"},
      {"wait-for Canvas/Title\n", 2, "wait-for needs an object path and a number of seconds"},
      {"frames 1\nclick Canvas/ConsentPanel/Accept\nwait-for Canvas/PrivacyPanel/Continue 1\n"
       "click Canvas/PrivacyPanel/Continue\nwait-for Canvas/Play 10\nexpect-scene MainMenu\n",
       0, ""},
      {"ads interstitial none\nads rewarded ready\nkey down Back\nkey up Back\nquit\nfoo\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Outcome run = Script(c.script);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  }
}

TEST_F(MissionDriveBinaryTest, AScriptIsARegularFileOfBoundedSizeAndLinesOrNothingRuns) {
  const auto folder = dir.Home() / "folder";
  std::filesystem::create_directory(folder);
  const auto fifo = dir.Home() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto large = dir.Home() / "large.txt";
  {
    std::ofstream out(large);
    for (int line = 0; line < 20000; ++line) {
      out << "# a comment line, taking space only, long enough to pass the size cap soon\n";
    }
  }
  const auto wide = dir.Home() / "wide.txt";
  std::ofstream(wide) << "frames 1\n# " << std::string(5000, 'x') << "\nquit\n";
  struct Case {
    std::filesystem::path script;
    std::string error;
  };
  const Case cases[] = {
      {folder,
       "[error] Cannot read the script: cannot read " + folder.string() + ": not a regular file\n"},
      {"/dev/zero", "[error] Cannot read the script: cannot read /dev/zero: not a regular file\n"},
      {fifo,
       "[error] Cannot read the script: cannot read " + fifo.string() + ": not a regular file\n"},
      {dir.Home() / "missing.txt", "[error] Cannot read the script: " +
                                       (dir.Home() / "missing.txt").string() + " does not exist\n"},
      {large,
       "[error] Cannot read the script: " + large.string() + " is larger than 1048576 bytes\n"},
      {wide, "[error] Cannot read the script: line 2 of " + wide.string() +
                 " is longer than 4096 bytes\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Outcome run = Launch("--headless --script '" + c.script.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.error);
    EXPECT_FALSE(std::filesystem::exists(dir.GameDir() / "SavedGame.json")) << "nothing ran";
  }
}

TEST_F(MissionDriveBinaryTest, AuthoredScenesAndUsageErrors) {
  const Outcome dump = Launch("--dump-scene SplashScreen");
  EXPECT_EQ(dump.exitCode, 0);
  EXPECT_NE(dump.out.find("Canvas/ConsentPanel  hidden  [RectTransform, Image]\n"),
            std::string::npos)
      << dump.out;
  EXPECT_FALSE(std::filesystem::exists(dir.GameDir() / "SavedGame.json"))
      << "dumping runs no game code";

  EXPECT_EQ(Launch("--dump-scene NoSuchScene").exitCode, 1);
  for (const char* arguments : {"--frames 3", "--headless", "--headless --frames x", "--bogus"}) {
    SCOPED_TRACE(arguments);
    const Outcome run = Launch(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage: missiondrive"), std::string::npos);
  }
}

}  // namespace
