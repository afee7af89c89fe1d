// The executable's headless contract, run as a player or a CI script would run it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/engine/DataDirectoryLock.h"
#include "tests/fixtures/GameBinary.h"
#include "tests/fixtures/TempDataDir.h"
#include "tests/fixtures/TestFiles.h"

namespace {

// GoogleTest makes a fresh fixture for each test, so each begins with its own data directory. Runs
// launched within one test share that directory: what one run saves, the next one finds, which
// some tests rely on and others have to allow for in their order.
class MissionDriveBinaryTest : public ::testing::Test {
 protected:
  // environment, when given, is an env(1) command line the game runs under.
  GameBinaryRun Launch(const std::string& arguments, const std::string& environment = "") {
    return RunGameBinary(environment, arguments, dir.Home());
  }

  // The stream is a temporary that closes at the end of its statement, so the file is complete
  // before the game starts. Each call overwrites the script of the one before.
  GameBinaryRun Script(const std::string& lines) {
    const auto path = dir.Home() / "script.txt";
    std::ofstream(path) << lines;
    return Launch("--headless --script '" + path.string() + "'");
  }

  TempDataDir dir;
};

TEST_F(MissionDriveBinaryTest, FramesRunHeadlessAndLogInTheFixedForm) {
  const GameBinaryRun run = Launch("--headless --frames 30");
  EXPECT_EQ(run.exitCode, 0);
  // Looks for the line anywhere in the error output, as other log lines may stand around it; the
  // newline at the end makes sure that nothing follows the path.
  EXPECT_NE(run.err.find("[info] New Game Creation Successful --> " +
                         (dir.GameDir() / "SavedGame.json").string() + "\n"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir.GameDir() / "SavedGame.json"));
}

// The two waits bracket the end of the splash: 2.9 seconds after the click the splash must still
// be up, and at 3.1 the main menu must be active. A failed expect-scene ends the run with 1, so
// exit code 0 vouches for both.
TEST_F(MissionDriveBinaryTest, AScriptPlaysFromTheSplashToTheMainMenu) {
  const GameBinaryRun run = Script(R"(# first run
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

// Exit code 1 means that a well-formed command failed while it ran, 2 that a command was malformed
// or not possible in a headless run, and 0 that the script came to its end or to quit.
TEST_F(MissionDriveBinaryTest, FailuresEndTheRunWithTheirExitCodes) {
  struct Case {
    const char* script;
    int exitCode;
    const char* error;
  };
  // The rows run in this order on one data directory, so the one that accepts the consent stands
  // after those that need the privacy panel hidden. The last row has an unknown word after quit
  // and still expects 0: nothing behind quit counts.
  const Case cases[] = {
      {"frames 1\nclick Canvas/Nothing\n", 1, "[error] script line 2: click: no object at"},
      {"frames 1\nclick Canvas/PrivacyPanel/Continue\n", 1, "is hidden"},
      {"click Canvas/Title\n", 1, "is not a button"},
      {"expect-scene MainMenu\n", 1, "expected scene 'MainMenu' but 'SplashScreen' is active"},
      {"ads rewarded complete\n", 1, "no rewarded video is on screen"},
      {"jump 3\n", 2, "unknown command 'jump'"},
      {"frames -4\n", 2, "frames needs a whole number"},
      {"key down Enter\n", 2, "key needs down or up and an action"},
      {"press Escape\n", 2, "press needs a window: a headless run has no key events"},
      {"key-event down Escape\n", 2, "key-event needs a window"},
      {"key-event Escape\n", 2, "key-event needs down or up and a key name"},
      {"mouse Canvas/Title\n", 2, "mouse needs a window: a headless run has no mouse events"},
      {"mouse-close-ad\n", 2, "mouse-close-ad needs a window"},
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
       "click Canvas/PrivacyPanel/Continue\nwait-for Canvas/Play 30\nexpect-scene MainMenu\n",
       0, ""},
      {"ads interstitial none\nads rewarded ready\nkey down Back\nkey up Back\nquit\nfoo\n", 0, ""},
  };
  for (const Case& c : cases) {
    // All rows share the same assertions, so a failure is told apart only by the script named
    // here.
    SCOPED_TRACE(c.script);
    const GameBinaryRun run = Script(c.script);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  }
}

// Each case must be refused while the script is being read, before the game creates its save. The
// folder, the device and the pipe are refused by their kind, the two long files by the size cap
// and the line cap.
TEST_F(MissionDriveBinaryTest, AScriptIsARegularFileOfBoundedSizeAndLinesOrNothingRuns) {
  const auto folder = dir.Home() / "folder";
  std::filesystem::create_directory(folder);
  const auto fifo = dir.Home() / "fifo";
  // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a game
  // that opened it like a plain file would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto large = dir.Home() / "large.txt";
  {
    // Each line is 75 bytes with its newline, so 20000 of them make 1500000 bytes, above the cap
    // of 1048576. No line comes near 4096 bytes, which leaves the file's size as the only ground
    // for refusal. The enclosing block closes the file before it is used.
    std::ofstream out(large);
    for (int line = 0; line < 20000; ++line) {
      out << "# a comment line, taking space only, long enough to pass the size cap soon\n";
    }
  }
  const auto wide = dir.Home() / "wide.txt";
  // The second line is 5002 bytes, over the limit of 4096, while the file as a whole stays far
  // below the size cap. The first line is a valid command, so the absence of a save shows that the
  // limits are checked before any line runs.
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
    const GameBinaryRun run = Launch("--headless --script '" + c.script.string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    // Compares the whole error output, so a single further log line from a game that had started
    // would fail the case.
    EXPECT_EQ(run.err, c.error);
    EXPECT_FALSE(std::filesystem::exists(dir.GameDir() / "SavedGame.json")) << "nothing ran";
  }
}

// A dump shows the scene as authored: the consent panel is hidden, although OnStart of the splash
// screen would show it in a fresh directory.
TEST_F(MissionDriveBinaryTest, AuthoredScenesAndUsageErrors) {
  const GameBinaryRun dump = Launch("--dump-scene SplashScreen");
  EXPECT_EQ(dump.exitCode, 0);
  EXPECT_NE(dump.out.find("Canvas/ConsentPanel  hidden  [RectTransform, Image]\n"),
            std::string::npos)
      << dump.out;
  EXPECT_FALSE(std::filesystem::exists(dir.GameDir() / "SavedGame.json"))
      << "dumping runs no game code";

  // The command line is well formed and only the scene is missing, hence 1 and not the 2 of a
  // usage error.
  EXPECT_EQ(Launch("--dump-scene NoSuchScene").exitCode, 1);
  // In turn: frames without headless, headless with nothing to run, a count that is no number, and
  // an unknown option.
  for (const char* arguments : {"--frames 3", "--headless", "--headless --frames x", "--bogus"}) {
    SCOPED_TRACE(arguments);
    const GameBinaryRun run = Launch(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("usage: missiondrive"), std::string::npos);
  }
}

// The files of a directory with their bytes, to show that a run touched none of them.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  // The map sorts by name, so two snapshots compare equal whatever order the directory is listed
  // in. Only the top level is read.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    files[entry.path().filename().string()] = ReadFile(entry.path());
  }
  return files;
}

// A run of the game that goes on until it is killed, its output thrown away.
pid_t StartLongRun() {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors 1 and 2 are standard output and standard error; with both sent to the null device,
  // no pipe can fill up and stall the run.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The list has to end in a null pointer. The frame count still fits a 32-bit int and is large
  // enough that the run ends by being killed.
  const char* argv[] = {MD_GAME_BINARY, "--headless", "--frames", "2000000000", nullptr};
  pid_t pid = -1;
  const int err =
      posix_spawn(&pid, MD_GAME_BINARY, &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number directly instead of setting errno; a failure becomes -1,
  // which the caller tests for.
  return err == 0 ? pid : -1;
}

// Two instances on one data directory would overwrite each other's progress and delete each
// other's temporaries mid-save: the second is refused, and the first's files stay as they are.
TEST_F(MissionDriveBinaryTest, ASecondInstanceIsRefusedAndACrashedOneLeavesTheDirectoryFree) {
  const std::filesystem::path save = dir.GameDir() / "SavedGame.json";
  const pid_t first = StartLongRun();
  // Has to stop the test on -1: passed to kill, that value would signal every process the user is
  // allowed to signal.
  ASSERT_GT(first, 0);
  // Once its save exists and its lock is held, the first is frozen, so that nothing it does
  // itself can change the directory while the second runs. The lock is probed only once the
  // save exists, which is after the first took it: the probe never takes it from the first.
  bool started = false;
  // Polls every 5 milliseconds, up to 2000 times, so it gives up after about 10 seconds.
  for (int i = 0; i < 2000 && !started; ++i) {
    ::usleep(5000);
    started =
        std::filesystem::exists(save) && engine::DataDirectoryLock::Take().outcome ==
                                             engine::DataDirectoryLock::Outcome::HeldElsewhere;
  }
  // The process is killed and reaped before FAIL, which returns from the test and would otherwise
  // leave it running.
  if (!started) {
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    FAIL() << "the first instance never took the data directory";
  }
  ::kill(first, SIGSTOP);
  // Written once the first instance is frozen and before the snapshot, so that a second instance
  // clearing up leftovers would show as a difference.
  std::ofstream(dir.GameDir() / "SavedGame.json.tmp-Ab12Cd") << "the first's save in progress";
  const auto before = Snapshot(dir.GameDir());

  const std::string script = (dir.Home() / "quit.script").string();
  std::ofstream(script) << "quit\n";
  const std::string refusal = "[error] Mission Drive is already running with the data directory " +
                              dir.GameDir().string() + "; this one quits without touching it\n";
  const struct {
    std::string arguments;
    std::string environment;
  } runs[] = {
      {"--headless --frames 60", ""},
      {"--headless --script '" + script + "'", ""},
      // A window run; without a display its message box cannot show, so nothing waits for a click.
      {"--script '" + script + "'", "env -u DISPLAY -u WAYLAND_DISPLAY"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.arguments);
    const GameBinaryRun second = Launch(run.arguments, run.environment);
    // Code 3 is kept apart from the 1 of a failed run and the 2 of a usage error, so a calling
    // script can recognize the refusal.
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_EQ(second.err, refusal);
    EXPECT_EQ(Snapshot(dir.GameDir()), before);
  }
  EXPECT_EQ(Launch("--dump-scene SplashScreen").exitCode, 0) << "dumping needs no data directory";

  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
  // SIGKILL gives the first instance no chance to release anything itself, so this run starts only
  // if the lock went with the process. The load message shows that it continues from the first's
  // save.
  const GameBinaryRun next = Launch("--headless --frames 1");
  EXPECT_EQ(next.exitCode, 0) << next.err;
  EXPECT_NE(next.err.find("[info] Game Load Successful --> " + save.string()), std::string::npos)
      << next.err;
  EXPECT_FALSE(std::filesystem::exists(dir.GameDir() / "SavedGame.json.tmp-Ab12Cd"))
      << "the owner removes what an interrupted save left";
}

// A directory that cannot hold the lock (here a folder stands where the lock file goes) is no
// reason to refuse play; the player is told the guard is off.
TEST_F(MissionDriveBinaryTest, WithoutALockTheGamePlaysOnAfterAWarning) {
  // Also creates the data directory itself, before the game has ever run in it.
  std::filesystem::create_directories(dir.GameDir() / "missiondrive.lock");
  const GameBinaryRun run = Launch("--headless --frames 1");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.err.find("[warning] Could not lock the data directory (cannot open " +
                         (dir.GameDir() / "missiondrive.lock").string() +
                         ": Is a directory); playing on without the guard against a second "
                         "instance\n"),
            std::string::npos)
      << run.err;
  // Without the lock, saving goes on as usual.
  EXPECT_TRUE(std::filesystem::exists(dir.GameDir() / "SavedGame.json"));
}

}  // namespace
