// The run of a level: what the completion, loss and pause reports do in each state, the level
// check each counting report runs, the warning of a second loss and a loss the guard takes.
#include "core/LevelRun.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace {

using State = LevelRun::State;

// Must match the logged text to the letter, including the space before the exclamation mark.
constexpr std::string_view kSecondLoss = "Game loose being called multiple times !";

// Runs steps such as "begin 2", "done", "lose 3" and "end" on a run whose level check only
// records its reasons.
struct Played {
  // Declared before the run so that the vector exists before the callback that fills it and
  // outlives it on destruction.
  std::vector<int> checks;
  LevelRun run{[this](int reasonIndex) { checks.push_back(reasonIndex); }};

  void Steps(const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
      std::istringstream words(step);
      std::string verb;
      // Stays 0 for steps without a number, such as "done" and "end", which do not use it.
      int number = 0;
      words >> verb >> number;
      if (verb == "begin") {
        run.Begin(number);
      } else if (verb == "done") {
        run.TaskComplete();
      } else if (verb == "lose") {
        run.GameLoose(number);
      } else if (verb == "end") {
        run.End();
      } else {
        // Records a failure without stopping, so the remaining steps still run.
        ADD_FAILURE() << "unknown step " << step;
      }
    }
  }
};

TEST(LevelRunTest, ReportsCountOnlyWhileTheLevelIsPlayed) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;
    State state;
    int objectives;
    std::optional<int> lossReason;
    std::vector<int> checks;
    int warnings;
  };
  // After the steps each row gives the expected state, objectives, loss reason, check reasons and
  // warning count. A loss does not change the state by itself: the level stays Playing with its
  // reason stored, and only "end" turns that into Lost. Until then a completion or a second loss
  // still reaches a level in play.
  const Case cases[] = {
      {"reports before set-up change nothing", {"done", "lose 1"}, State::SettingUp, 0, {}, {}, 0},
      {"set-up is finished once", {"begin 2", "begin 5"}, State::Playing, 2, {}, {}, 0},
      {"a completion counts one and checks with reason 0",
       {"begin 2", "done"},
       State::Playing,
       1,
       {},
       {0},
       0},
      {"never below 0, and still checked",
       {"begin 0", "done", "done"},
       State::Playing,
       0,
       {},
       {0, 0},
       0},
      {"the first loss counts with its reason, a second one warns",
       {"begin 2", "lose 3", "lose 4"},
       State::Playing,
       2,
       3,
       {3},
       1},
      {"ended after a loss: lost, and a late loss still warns",
       {"begin 2", "lose 3", "end", "done", "lose 1"},
       State::Lost,
       2,
       3,
       {3},
       1},
      {"ended without a loss: won, and late reports change nothing",
       {"begin 1", "done", "end", "done", "lose 2", "end"},
       State::Won,
       0,
       {},
       {0},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Opened anew for each case, so the warning count covers this case alone.
    engine::ScopedLogCapture log;
    Played played;
    played.Steps(c.steps);
    EXPECT_EQ(played.run.GetState(), c.state);
    EXPECT_EQ(played.run.Objectives(), c.objectives);
    EXPECT_EQ(played.run.LossReason(), c.lossReason);
    // The status text follows from the loss reason: "Loose" when there is one and empty otherwise,
    // even for a won level.
    EXPECT_EQ(played.run.GameStatus(),
              c.lossReason ? std::optional<std::string>("Loose") : std::nullopt);
    EXPECT_EQ(played.checks, c.checks);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, kSecondLoss), c.warnings);
  }
}

// Pausing is independent of the state and runs no level check. The single 0 recorded at the end
// comes from the "done" step.
TEST(LevelRunTest, TheCountdownPausesInEveryState) {
  Played played;
  played.run.PauseTimer();
  EXPECT_TRUE(played.run.TimerPaused()) << "before set-up";
  played.Steps({"begin 1"});
  played.run.ResumeTimer();
  EXPECT_FALSE(played.run.TimerPaused());
  played.Steps({"done", "end"});
  played.run.PauseTimer();
  EXPECT_TRUE(played.run.TimerPaused()) << "the end sequence pauses an ended level";
  EXPECT_EQ(played.checks, std::vector<int>({0}));
}

// The guard is asked about a loss only while the level is played and not yet lost. Returning true
// takes the loss, which then leaves no reason, no status and no check.
TEST(LevelRunTest, ALossTheGuardTakesLeavesTheLevelPlayedAndUnchecked) {
  Played played;
  std::vector<int> asked;
  played.run.SetLossGuard([&asked](int reasonIndex) {
    asked.push_back(reasonIndex);
    // The reason is pushed before the size is read, so the size counts the current call. The first
    // question with reason 1 returns true, and the second sees a size of 2 and returns false.
    return reasonIndex == 1 && asked.size() == 1;  // takes the first crash of reason 1
  });
  played.Steps({"lose 1", "begin 2"});
  EXPECT_TRUE(asked.empty()) << "not asked before play";
  played.Steps({"lose 1"});
  EXPECT_EQ(played.run.GetState(), State::Playing);
  EXPECT_FALSE(played.run.IsLost());
  EXPECT_EQ(played.run.GameStatus(), std::nullopt);
  EXPECT_TRUE(played.checks.empty()) << "no level check for a loss taken";
  played.Steps({"lose 1"});
  EXPECT_EQ(played.run.LossReason(), 1) << "the guard declined: the loss counts";
  // Two losses were reported in play, but only the one the guard declined ran a check.
  EXPECT_EQ(played.checks, std::vector<int>{1});
  engine::ScopedLogCapture log;
  played.Steps({"lose 2"});
  EXPECT_EQ(asked, (std::vector<int>{1, 1})) << "a loss after the loss is only warned about";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, kSecondLoss));
}

}  // namespace
