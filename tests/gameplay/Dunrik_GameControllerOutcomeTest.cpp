// The played level on the fixture scene: the countdown and its warning, objectives in order
// through the finish zones and the task manager, losses with and without a reason, pausing, the
// paused countdown, the end sequence and the reports that come after it.
#include <gtest/gtest.h>

#include "core/Dunrik_ModeManager.h"
#include "core/GameManager.h"
#include "gameplay/Dunrik_GameController.h"
#include "gameplay/TaskManager.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/DisplayPreferences.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "tests/gameplay/GameplayFixture.h"

namespace {

using engine::LogLevel;

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr std::string_view kTimerText = "Canvas/HUD/Timer/Timer_txt";

// Looked up again on each call, so it follows the scene now loaded. A scene holding the
// TaskManager object must be open first.
TaskManager& Tasks(GameplayFixture& fixture) {
  return *fixture.Engine().FindByPath("TaskManager")->GetComponent<TaskManager>();
}

// How often the effects source sounded (the completion and failure sounds).
int EffectsPlayed(GameplayFixture& fixture) {
  // The count covers the source's whole life, so a test that expects 1 also proves that the other
  // end sound did not play.
  return fixture.Engine().Find("FX_AudioSource")->GetComponent<engine::AudioSource>()->PlayCount();
}

// Refers to the text's live colour. Compare it at once and fetch it again after a wait.
const engine::Color& TimerColor(GameplayFixture& fixture) {
  return fixture.Engine().FindByPath(kTimerText)->GetComponent<engine::Text>()->color;
}

bool MusicPlays(GameplayFixture& fixture) {
  return fixture.Engine()
      .FindByPath("SFXController/BGMusic")
      ->GetComponent<engine::AudioSource>()
      ->IsPlaying();
}

TEST(Dunrik_GameControllerOutcomeTest, ATimedLevelRunsOutOfTime) {
  GameplayFixture fixture;
  fixture.Play("Default", 2);  // 20 seconds
  // The first second is taken when play begins, which is why a 20 second level is lost after 19.
  EXPECT_EQ(fixture.TextAt(kTimerText), "00:19") << "at once";
  fixture.Wait(3.0);
  EXPECT_EQ(fixture.TextAt(kTimerText), "00:16");
  EXPECT_NE(TimerColor(fixture), kRed);
  EXPECT_FALSE(fixture.IsShown("SFXController/CountDown"));
  // Four seconds into play the clock reaches 15. That is where the warning starts: red digits and
  // the countdown object, neither of them present at 16.
  fixture.Wait(1.0);
  EXPECT_EQ(fixture.TextAt(kTimerText), "00:15");
  EXPECT_EQ(TimerColor(fixture), kRed);
  EXPECT_TRUE(fixture.IsShown("SFXController/CountDown"));

  fixture.Wait(14.0);
  // 3 + 1 + 14 seconds and 59 frames stop one frame short of the 19th second. The single frame
  // below must then bring both the 00:00 and the loss.
  fixture.Game().Frames(59);
  EXPECT_EQ(fixture.TextAt(kTimerText), "00:01");
  EXPECT_FALSE(GameManager::Instance().GameStatus().has_value());
  engine::ScopedLogCapture log;
  fixture.Frame();
  EXPECT_EQ(fixture.TextAt(kTimerText), "00:00");
  EXPECT_EQ(GameManager::Instance().GameStatus(), "Loose") << "19 s after the start";
  EXPECT_FALSE(fixture.IsShown("SFXController/CountDown"));
  EXPECT_FALSE(MusicPlays(fixture));
  EXPECT_EQ(EffectsPlayed(fixture), 1) << "the failure sound";
  fixture.Wait(1.5);  // GameLooseDelay
  EXPECT_TRUE(fixture.IsShown("Canvas/LevelFailed"));
  EXPECT_EQ(fixture.TextAt("Canvas/LevelFailed/ReasonObject/GameOverText"), "Time is up");
  // The advertisement comes after the failed panel, not with it: absent when the panel appears,
  // there within the next two seconds.
  EXPECT_FALSE(log.Contains(LogLevel::Info, "Init Ad:---- Game Play - Level : 2"));
  fixture.Wait(2.0);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Init Ad:---- Game Play - Level : 2"));
  // A countdown still running would go past 00:00 or report the loss again; the text and the
  // missing warning rule out both.
  fixture.Wait(10.0);
  EXPECT_EQ(fixture.TextAt(kTimerText), "00:00") << "the countdown stopped for good";
  EXPECT_EQ(log.Count(LogLevel::Warning, "Game loose being called multiple times !"), 0);
}

TEST(Dunrik_GameControllerOutcomeTest, ObjectivesAreTakenInOrderThroughTheirZones) {
  GameplayFixture fixture;
  fixture.Play("Default", 1);
  const std::string flag1 = "Default/Levels/Level1/Flag1";
  const std::string flag2 = "Default/Levels/Level1/Flag2";
  // Only the current objective's flag is active, so the second cannot be driven into ahead of its
  // turn.
  EXPECT_TRUE(fixture.IsShown(flag1));
  EXPECT_FALSE(fixture.IsShown(flag2));
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/InstructionText"), "Drive to the first flag");

  fixture.DriveInto(flag1);
  // This counts what is left, 2 at the start and 0 when won, whereas FinishCount moves up with the
  // current objective and stays at the last one.
  EXPECT_EQ(GameManager::Instance().Objectives(), 1);
  EXPECT_FALSE(fixture.IsShown(flag1));
  EXPECT_TRUE(fixture.IsShown(flag2));
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/InstructionText"), "Drive to the second flag");
  EXPECT_EQ(fixture.Controller().FinishCount(), 2);
  // Music goes on between objectives and stops only with the level.
  EXPECT_TRUE(MusicPlays(fixture));

  fixture.DriveInto(flag2);
  EXPECT_EQ(GameManager::Instance().Objectives(), 0);
  EXPECT_FALSE(fixture.IsShown(flag2));
  EXPECT_EQ(fixture.Controller().FinishCount(), 2) << "no objective after the last";
  EXPECT_FALSE(fixture.Controller().IsPlaying());
  EXPECT_FALSE(MusicPlays(fixture));
  EXPECT_EQ(EffectsPlayed(fixture), 1) << "the completion sound";
  EXPECT_FALSE(fixture.IsShown("Canvas/LevelComplete")) << "after the win delay";
  // The fixture scene's win delay is one second. Just before, the level was already over with no
  // panel up.
  fixture.Wait(1.0);
  EXPECT_TRUE(fixture.IsShown("Canvas/LevelComplete"));
  EXPECT_FALSE(fixture.IsShown("Canvas/LevelFailed"));
  EXPECT_EQ(fixture.TextAt(kTimerText), "") << "an untimed level never writes its clock";
}

TEST(Dunrik_GameControllerOutcomeTest, AnyCompletionMovesOnToTheNextObjective) {
  GameplayFixture fixture;
  fixture.Play("Default", 3);
  const std::string level = "Default/Levels/Level3/";
  // Completions are reported by turns through the task manager and the game manager, with no flag
  // driven into. Both routes must advance the same sequence.
  Tasks(fixture).TaskComplete();
  EXPECT_FALSE(fixture.IsShown(level + "Flag1"));
  EXPECT_TRUE(fixture.IsShown(level + "Flag2"));
  // The second objective has an empty text, which must replace the first one's instruction, not
  // leave it standing.
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/InstructionText"), "") << "the empty instruction is shown";
  GameManager::Instance().TaskComplete();
  EXPECT_TRUE(fixture.IsShown(level + "Flag3"));
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/InstructionText"), "Last stop");
  EXPECT_TRUE(fixture.Controller().IsPlaying());
  Tasks(fixture).TaskComplete();
  EXPECT_FALSE(fixture.IsShown(level + "Flag3"));
  EXPECT_FALSE(fixture.Controller().IsPlaying()) << "won";
  // Only a loss writes a status, so out of play without one means won.
  EXPECT_FALSE(GameManager::Instance().GameStatus().has_value());
}

TEST(Dunrik_GameControllerOutcomeTest, TheColourBlindSafeModeMarksTheWarningBeyondItsColour) {
  GameplayFixture fixture;
  // The mode is kept in the engine's settings, not in this temporary object, so the second
  // temporary below changes the same setting.
  engine::DisplayPreferences(fixture.Engine().Settings()).SetColourBlindMode(true);
  fixture.Play("Default", 2);  // 20 seconds
  fixture.Wait(3.0);
  EXPECT_EQ(fixture.TextAt(kTimerText), "00:16") << "unmarked before the warning";
  // This second takes the clock from 16 to 15, into the warning, where the marks must join the
  // red.
  fixture.Wait(1.0);
  EXPECT_EQ(fixture.TextAt(kTimerText), "! 00:15 !");
  EXPECT_EQ(TimerColor(fixture), kRed);
  engine::DisplayPreferences(fixture.Engine().Settings()).SetColourBlindMode(false);
  fixture.Wait(1.0);
  // At 14 the warning is still on, so it is the setting, not the clock, that removes the marks.
  EXPECT_EQ(fixture.TextAt(kTimerText), "00:14") << "the mode is followed at once";
}

TEST(Dunrik_GameControllerOutcomeTest, TheLastObjectiveInTheWarningStopsTheClockWhereItIs) {
  GameplayFixture fixture;
  fixture.Play("Default", 2);
  // 19 - 6 = 13 puts the clock inside the warning, so there is a countdown object for the win to
  // hide.
  fixture.Wait(6.0);
  ASSERT_EQ(fixture.TextAt(kTimerText), "00:13");
  ASSERT_TRUE(fixture.IsShown("SFXController/CountDown"));
  fixture.DriveInto("Default/Levels/Level2/Flag1");
  // No frame is run before this check: the win itself must hide the warning, without waiting for
  // the next tick.
  EXPECT_FALSE(fixture.IsShown("SFXController/CountDown")) << "hidden in the same call";
  EXPECT_TRUE(fixture.Controller().TimerPaused());
  // More than the 13 seconds left, so a clock that kept running would have turned the win into a
  // loss.
  fixture.Wait(20.0);
  EXPECT_EQ(fixture.TextAt(kTimerText), "00:13");
  EXPECT_FALSE(GameManager::Instance().GameStatus().has_value()) << "never lost by time";
  EXPECT_TRUE(fixture.IsShown("Canvas/LevelComplete"));
}

// The reason is an index into the controller's list. An index outside it logs an error, but the
// loss still counts, with its sound and its panel, and only the reason part stays hidden.
TEST(Dunrik_GameControllerOutcomeTest, ALossShowsItsReasonWhenThereIsOne) {
  struct Case {
    int reason;
    bool reasonBased;
    const char* shownText;  // nullptr: no reason shown
    const char* shownIcon;
    bool error;
  };
  // 5 and -1 fall outside the list at either end. The last case switches reasons off: no reason is
  // shown and no error is logged.
  const Case cases[] = {
      {1, true, "You crashed the car", "textures/ui/crash.png", false},
      {5, true, nullptr, nullptr, true},
      {-1, true, nullptr, nullptr, true},
      {2, false, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "reason " << c.reason << (c.reasonBased ? "" : ", off"));
    GameplayFixture fixture;
    // Load stops before the first frame, so ReasonBased is in place when the controller starts to
    // run.
    fixture.Load("Default", 1);
    fixture.Controller().ReasonBased = c.reasonBased;
    fixture.Frame();
    engine::ScopedLogCapture log;
    Tasks(fixture).GameLoose(c.reason);

    const std::string error =
        "Game over reason for index " + std::to_string(c.reason) + " does not exist !";
    EXPECT_EQ(log.Contains(LogLevel::Error, error), c.error);
    EXPECT_EQ(EffectsPlayed(fixture), 1) << "the failure sound plays either way";
    fixture.Wait(1.5);
    // Asserted because the reason object lies inside this panel and could not be shown without it.
    ASSERT_TRUE(fixture.IsShown("Canvas/LevelFailed"));
    EXPECT_EQ(fixture.IsShown("Canvas/LevelFailed/ReasonObject"), c.shownText != nullptr);
    if (c.shownText != nullptr) {
      EXPECT_EQ(fixture.TextAt("Canvas/LevelFailed/ReasonObject/GameOverText"), c.shownText);
      EXPECT_EQ(fixture.Engine()
                    .FindByPath("Canvas/LevelFailed/ReasonObject/GameOverLogo")
                    ->GetComponent<engine::Image>()
                    ->sprite,
                c.shownIcon);
    }
  }
}

TEST(Dunrik_GameControllerOutcomeTest, ASecondLossOnlyWarns) {
  GameplayFixture fixture;
  fixture.Play("Default", 1);
  GameManager::Instance().GameLoose(1);
  engine::ScopedLogCapture log;
  // The later losses come in by both routes, and each one adds a warning. The first loss alone
  // keeps its reason and its sound.
  Tasks(fixture).GameLoose(2);
  GameManager::Instance().GameLoose(2);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Game loose being called multiple times !"), 2);
  // Read without any wait, while the panel is still delayed: the reason is written when the loss
  // is reported, not when the panel opens.
  EXPECT_EQ(fixture.TextAt("Canvas/LevelFailed/ReasonObject/GameOverText"), "You crashed the car");
  EXPECT_EQ(EffectsPlayed(fixture), 1);
}

TEST(Dunrik_GameControllerOutcomeTest, PausingFreezesTheCountdownAndTheEndSequence) {
  GameplayFixture fixture;
  fixture.Play("Default", 2);
  fixture.Controller().PauseGame();
  EXPECT_TRUE(fixture.Engine().Audio().IsPaused());
  // Longer than the 19 seconds left, so a countdown that ignored the pause would have lost the
  // level.
  fixture.Wait(30.0);
  EXPECT_EQ(fixture.TextAt(kTimerText), "00:19");
  fixture.Controller().ResumeGame();
  EXPECT_FALSE(fixture.Engine().Audio().IsPaused());
  fixture.Wait(2.0);
  EXPECT_EQ(fixture.TextAt(kTimerText), "00:17") << "on from the same value";

  Tasks(fixture).GameLoose(0);
  // Paused right after the loss, before any of the delay has passed. The whole 1.5 seconds
  // therefore remain on resuming, and 1.6 is enough to see the panel.
  fixture.Controller().PauseGame();
  fixture.Wait(10.0);
  EXPECT_FALSE(fixture.IsShown("Canvas/LevelFailed")) << "the loss delay stands still";
  fixture.Controller().ResumeGame();
  fixture.Wait(1.6);
  EXPECT_TRUE(fixture.IsShown("Canvas/LevelFailed"));
}

TEST(Dunrik_GameControllerOutcomeTest, APausedTimerNeitherTicksNorRunsOut) {
  GameplayFixture fixture;
  fixture.Play("Default", 2);
  // This stops only the countdown. The game itself goes on, so the 25 seconds below do pass and
  // would have used up the 19 left.
  Tasks(fixture).PauseTimer();
  EXPECT_TRUE(fixture.Controller().TimerPaused());
  fixture.Wait(25.0);
  EXPECT_EQ(fixture.TextAt(kTimerText), "00:19");
  EXPECT_FALSE(GameManager::Instance().GameStatus().has_value());
  // Paused through the task manager and resumed through the game manager: both must act on the
  // same timer. It goes on from 19, so three seconds later it shows 16.
  GameManager::Instance().ResumeTimer();
  fixture.Wait(3.0);
  EXPECT_EQ(fixture.TextAt(kTimerText), "00:16");
  GameManager::Instance().PauseTimer();
  fixture.Wait(3.0);
  EXPECT_EQ(fixture.TextAt(kTimerText), "00:16");
}

TEST(Dunrik_GameControllerOutcomeTest, ReportsAfterTheEndAreIgnored) {
  struct Case {
    const char* name;
    bool win;         // how the level ends: both objectives met, or a loss
    bool lateIsLoss;  // the late report
  };
  const Case cases[] = {{"completion after a win", true, false},
                        {"loss after a win", true, true},
                        {"completion after a loss", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameplayFixture fixture;
    fixture.Play("Default", 1);
    // Done before the level ends, so that the end sequence has a ready package whose shown
    // advertisements can be counted.
    ads::AdsPackage::Instance().Initialize();
    TaskManager& tasks = Tasks(fixture);
    if (c.win) {
      tasks.TaskComplete();
      tasks.TaskComplete();
    } else {
      // One of the two objectives is met before the loss. The late completion would then be the
      // last one needed, and would win the level if it still counted.
      tasks.TaskComplete();
      tasks.GameLoose(1);
    }
    // Taken straight after the end, with no wait: the payment and the unlocked level are already
    // in place, so any later change comes from the late report.
    const int coins = fixture.Coins();
    const int unlocked = fixture.SaveFile()["modesData"][0]["unlockedLevels"].get<int>();
    engine::ScopedLogCapture log;
    if (c.lateIsLoss) {
      tasks.GameLoose(2);
    } else {
      tasks.TaskComplete();
    }
    // Long enough for either end delay and the advertisement after it, and for a second sequence
    // to show itself had one begun.
    fixture.Wait(5.0);
    EXPECT_EQ(fixture.Coins(), coins) << "no second payment";
    EXPECT_EQ(fixture.SaveFile()["modesData"][0]["unlockedLevels"].get<int>(), unlocked);
    EXPECT_EQ(EffectsPlayed(fixture), 1);
    EXPECT_EQ(ads::AdsPackage::Instance().InterstitialsShown(), 1) << "one end sequence";
    EXPECT_EQ(fixture.IsShown("Canvas/LevelComplete"), c.win);
    EXPECT_EQ(fixture.IsShown("Canvas/LevelFailed"), !c.win);
  }
}

TEST(Dunrik_GameControllerOutcomeTest, AReportWithoutALevelOfObjectivesStillDecides) {
  GameplayFixture fixture;
  // With no objectives to count down, the first completion must win at once and leave the count at
  // 0, not -1.
  fixture.Play("Default", 4);  // no objectives, pays without bands
  engine::ScopedLogCapture log;
  GameManager::Instance().TaskComplete();
  EXPECT_EQ(GameManager::Instance().Objectives(), 0) << "never below 0";
  EXPECT_TRUE(
      log.Contains(LogLevel::Warning, "No Objectives have been defined in the inspector !"));
  // Missing rewards are reported as an error but do not hold back the win.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No rewards have been defined in the inspector !"));
  EXPECT_FALSE(fixture.Controller().IsPlaying()) << "won";
}

TEST(Dunrik_GameControllerOutcomeTest, ReportsReachTheRegisteredControllerUntilItIsRemoved) {
  GameplayFixture fixture;
  fixture.Play("Default", 1);
  GameManager& game = GameManager::Instance();
  // Without its tag the controller can no longer be found by searching, so a report that still
  // arrives proves that the game manager uses the one registered with it.
  fixture.Engine().FindByPath("GameController")->SetTag("");
  game.PauseTimer();
  EXPECT_TRUE(fixture.Controller().TimerPaused()) << "reached without its tag";
  game.ResumeTimer();

  fixture.Engine().Remove(*fixture.Engine().FindByPath("GameController"));
  fixture.Frame();
  // Removing the controller's object must also clear the game manager's pointer. Otherwise the
  // reports below would reach an object that is gone.
  EXPECT_EQ(game.Level(), nullptr);
  engine::ScopedLogCapture log;
  game.TaskComplete();
  game.GameLoose(1);
  game.PauseTimer();
  Tasks(fixture).TaskComplete();
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "No level controller tagged \"GameController\" in the loaded scenes"),
            3);
  // Reports that reach no controller must leave the game manager's own state untouched: no count
  // below 0 and no loss recorded.
  EXPECT_EQ(game.Objectives(), 0);
  EXPECT_FALSE(game.GameStatus().has_value());
  // Time for either end delay to pass, in case a report had started a sequence after all.
  fixture.Wait(5.0);
  EXPECT_FALSE(fixture.IsShown("Canvas/LevelComplete"));
  EXPECT_FALSE(fixture.IsShown("Canvas/LevelFailed"));
}

TEST(Dunrik_GameControllerOutcomeTest, NextLevelOnTheLastPlayableLevelDoesNothing) {
  GameplayFixture fixture;
  fixture.Load("Default", 5);
  // Changed between loading and the first frame, so that level 5 is already the mode's last when
  // the level starts.
  Dunrik_ModeManager::Instance()->GetMode_Data("Default")->TotalLevels = 5;
  fixture.Frame();
  Tasks(fixture).TaskComplete();
  fixture.Wait(1.0);
  EXPECT_TRUE(fixture.IsShown("Canvas/FinalComplete")) << "the mode's last level";
  EXPECT_FALSE(fixture.IsShown("Canvas/LevelComplete"));
  // Called directly, since the final panel is up in place of the one with the next level's button.
  // There is no level 6, so the call must not even open the loading screen.
  fixture.Controller().NextLevel();
  EXPECT_FALSE(fixture.IsShown("Canvas/LoadingScreen"));
  // Gives a load begun by mistake time to happen before the level number and the scene are
  // compared.
  fixture.Wait(5.0);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 5);
  EXPECT_EQ(fixture.Engine().ActiveSceneName(), "GameplayLevels");
}

}  // namespace
