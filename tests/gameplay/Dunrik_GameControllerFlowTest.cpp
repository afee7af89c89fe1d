// The shipped gameplay scene as a player meets it: the briefing and the advertisement before a
// level holding it, pausing through the buttons, the end panels shown by the scene's events, the
// doubled reward's video, the panels' layout, leaving through the loading routine (retry, next
// level, main menu, mode selection), and every shipped level of every mode won by the autopilot.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "core/GameManager.h"
#include "gameplay/Autopilot.h"
#include "gameplay/Dunrik_GameController.h"
#include "gameplay/TaskManager.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputBindings.h"
#include "platform/engine/InputState.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ReferenceScreen.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/AIDriver.h"
#include "platform/racing/RaceManager.h"
#include "tests/fixtures/GameHarness.h"

namespace {

using engine::LogLevel;

constexpr int kFramesPerSecond = 60;
constexpr std::string_view kTimer = "Canvas/HUD/Timer/Timer_txt";
constexpr std::string_view kOk = "Canvas/HUD/ObjectivePanel/Ok";
// Panel rectangles are worked out for the reference screen size, so the layout checks do not
// depend on a real window.
constexpr glm::vec2 kScreen{engine::kReferenceWidth, engine::kReferenceHeight};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x = 100 and one starting at x = 100 are apart.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class Dunrik_GameControllerFlowTest : public ::testing::Test {
 protected:
  // The harness answers a click with an empty string when it went through and with the reason when
  // it did not. The assertion leaves only this helper, so a test goes on after a failed click.
  void Click(std::string_view path) { ASSERT_EQ(harness.Game().Click(path), "") << path; }
  // Completions are reported until the controller leaves play, so this suits a level with any
  // number of objectives. No frame runs in between: the last completion must end play within its
  // own call, and the end panel's delay has not begun to pass when this returns.
  void CompleteLevel() {
    TaskManager& tasks = *harness.Engine().FindByPath("TaskManager")->GetComponent<TaskManager>();
    while (harness.LevelController().IsPlaying()) {
      tasks.TaskComplete();
    }
  }
  // Frames until a newly loaded scene of that name is active; -1 when none came in 10 s.
  int FramesUntilLoaded(std::string_view scene, const engine::Scene* old) {
    // Scenes are compared by pointer because a retry loads another scene of the same name. The
    // caller must therefore take the old pointer before the load can happen. The first different
    // scene settles the answer, so a wrong one gives -1 at once without waiting out the 600
    // frames.
    for (int frames = 1; frames <= 10 * kFramesPerSecond; ++frames) {
      harness.Game().Frame();
      if (harness.Engine().ActiveScene() != old) {
        return harness.Engine().ActiveSceneName() == scene ? frames : -1;
      }
    }
    return -1;
  }

  int Coins() { return Dunrik_InventoryManager::Instance()->Coins(); }
  // The car is reached through the race manager of the loaded scene, so a level must be open
  // before this is called.
  engine::SceneObject& PlayerCar() {
    return *harness.Engine()
                .FindByPath("RaceKitObject")
                ->GetComponent<racing::RaceManager>()
                ->PlayerCar();
  }

  GameHarness harness;
};

TEST_F(Dunrik_GameControllerFlowTest, ThePauseMenuFreezesTheLevelUntilResumed) {
  harness.OpenLevel("Default", 2);  // 1:30
  // The clock takes its first second as play begins, so a level of 1:30 reads 01:29 straight away.
  EXPECT_EQ(harness.TextAt(kTimer), "01:29");
  Click("Canvas/HUD/Pause");
  EXPECT_TRUE(harness.IsShown("Canvas/PauseMenu"));
  harness.Game().Wait(5.0);
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 0.0);
  EXPECT_TRUE(harness.Engine().Audio().IsPaused());
  EXPECT_EQ(harness.TextAt(kTimer), "01:29");

  // The handbrake is rebound before the help is opened, while throttle and brake keep their
  // default keys. The text must show both, which a fixed help text could not do.
  harness.Engine().Bindings().Bind(engine::Key::Handbrake, engine::BindingSlot::Key, "J");
  Click("Canvas/PauseMenu/Help");
  EXPECT_TRUE(harness.IsShown("Canvas/HelpScreen"));
  EXPECT_NE(harness.TextAt("Canvas/HelpScreen/Body").find("Up or W: accelerate\nDown or S: brake"),
            std::string::npos);
  EXPECT_NE(harness.TextAt("Canvas/HelpScreen/Body").find("\nJ: handbrake"), std::string::npos)
      << "the help names the controls as bound";
  Click("Canvas/HelpScreen/Close");
  EXPECT_FALSE(harness.IsShown("Canvas/HelpScreen"));

  // This click succeeds only if closing the help has left the pause menu up and usable beneath it.
  Click("Canvas/PauseMenu/Resume");
  EXPECT_FALSE(harness.IsShown("Canvas/PauseMenu"));
  harness.Game().Wait(1.0);
  EXPECT_EQ(harness.TextAt(kTimer), "01:28");
  EXPECT_FALSE(harness.Engine().Audio().IsPaused());
}

TEST_F(Dunrik_GameControllerFlowTest, NothingCanBeDrivenOrPausedBehindTheBriefing) {
  // Unlike the other tests, this one stops with the briefing still up; it is dismissed further
  // down by hand.
  harness.OpenBriefing("Default", 2);  // 1:30
  const engine::SceneObject& car = PlayerCar();
  const glm::vec3 start = car.Position();
  // The throttle stays held for the rest of the test, so the car sets off after the briefing
  // without any new input.
  harness.Engine().Input().SetAxis(engine::Axis::Throttle, 1.0f);
  // Longer than the level's 90 seconds: a clock running behind the briefing would have lost the
  // level by now.
  harness.Game().Wait(100.0);
  EXPECT_LT(glm::distance(car.Position(), start), 0.01f) << "the car takes no input";
  EXPECT_EQ(harness.TextAt(kTimer), "01:30");
  EXPECT_FALSE(harness.IsShown("Canvas/LevelFailed")) << "no time runs out behind it";
  // The refusal text tells a hidden control from one that is shown but not interactable, so the
  // exact reason is checked.
  EXPECT_EQ(harness.Game().Click("Canvas/HUD/Pause"), "'Canvas/HUD/Pause' is hidden");

  harness.DismissBriefing();
  EXPECT_EQ(harness.TextAt(kTimer), "01:29");
  harness.Game().Wait(2.0);
  EXPECT_GT(glm::distance(car.Position(), start), 2.0f) << "it drives off once dismissed";
  Click("Canvas/HUD/Pause");
  EXPECT_TRUE(harness.IsShown("Canvas/PauseMenu"));
}

TEST_F(Dunrik_GameControllerFlowTest, TheAdvertisementBeforeALevelHoldsItsBriefingAndClock) {
  harness.Game().Start("LevelSelection");
  // The level is entered through its button in the selection list, so the game manager and the
  // mode have to be set up by hand first.
  GameManager::Instance().InitializeGame(harness.Engine());
  GameManager::Instance().CurrentMode = "Default";
  harness.Game().Frame();
  Click("Canvas/ListPanel/LevelsList/1");
  ads::AdsPackage& ads = ads::AdsPackage::Instance();
  ASSERT_TRUE(ads.IsInterstitialOnScreen()) << "the loading screen's advertisement";
  // Frames as a window runs them: the advertisement stays until the player closes it.
  const auto frame = [this] { harness.Game().RunFrame(engine::RealSeconds{1.0 / 60}); };
  // Waits at most 600 frames for the Ok button. It has to appear although the advertisement keeps
  // the time scale at 0, so the typing of the briefing cannot depend on scaled time.
  for (int frames = 0; frames < 10 * kFramesPerSecond && !harness.IsShown(kOk); ++frames) {
    frame();
  }
  ASSERT_EQ(harness.Engine().ActiveSceneName(), "GamePlay");
  EXPECT_TRUE(harness.IsShown(kOk)) << "the briefing is typed behind it";
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 0.0);
  EXPECT_TRUE(harness.Engine().Audio().IsPaused()) << "though the level started its music";

  // Two things hold the game here. The advertisement stops both clock and sound, the briefing only
  // the clock. Closing the first therefore brings the sound back while the time scale stays 0
  // until Ok is pressed.
  ASSERT_TRUE(ads.Close());
  EXPECT_TRUE(harness.LevelController().InBriefing()) << "the briefing still holds the level";
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 0.0);
  EXPECT_FALSE(harness.Engine().Audio().IsPaused());
  Click(kOk);
  frame();
  EXPECT_TRUE(harness.LevelController().IsPlaying());
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 1.0);
}

TEST_F(Dunrik_GameControllerFlowTest, TheEndPanelsAreShownByTheScenesEvents) {
  harness.OpenLevel("Default", 1);
  CompleteLevel();
  // Play has ended but no time has passed, so the panel must still be waiting for its delay.
  EXPECT_FALSE(harness.IsShown("Canvas/LevelComplete"));
  harness.Game().Wait(2.0);  // GameWinDelay
  EXPECT_TRUE(harness.IsShown("Canvas/LevelComplete"));
  EXPECT_FALSE(harness.IsShown("Canvas/HUD"));
  harness.Game().Wait(1.5);
  EXPECT_EQ(harness.TextAt("Canvas/LevelComplete/Coins/Amount"), "250");
  EXPECT_EQ(harness.TextAt("Canvas/LevelComplete/Gems/Amount"), "2");
  EXPECT_FALSE(harness.IsShown("Canvas/LevelComplete/Time")) << "an untimed level";
  EXPECT_FALSE(harness.IsShown("Canvas/LevelComplete/Place")) << "no race";

  harness.Relaunch();
  harness.OpenLevel("Default", 2);
  // Reason 0 selects the text expected below, the same one a player sees when the countdown runs
  // out.
  GameManager::Instance().GameLoose(0);
  harness.Game().Wait(2.0);  // GameLooseDelay
  EXPECT_TRUE(harness.IsShown("Canvas/LevelFailed"));
  EXPECT_EQ(harness.TextAt("Canvas/LevelFailed/ReasonObject/GameOverText"), "Time is up!");
  EXPECT_FALSE(harness.IsShown("Canvas/LevelComplete"));
}

TEST_F(Dunrik_GameControllerFlowTest, DoubleCoinsDoublesOnlyForAVideoWatchedToTheEnd) {
  constexpr std::string_view kDouble = "Canvas/LevelComplete/DoubleReward";
  harness.OpenLevel("Default", 1);  // pays 250 coins
  ads::AdsPackage& ads = ads::AdsPackage::Instance();
  // Set before the level is won, so that the panel comes up with no video to offer.
  ads.SetRewardedReady(false);
  CompleteLevel();
  harness.Game().Wait(3.5);
  ASSERT_TRUE(harness.IsShown(kDouble));
  EXPECT_EQ(harness.TextAt(kDouble), "Ad Not Available !");
  EXPECT_EQ(harness.Game().Click(kDouble), "'" + std::string(kDouble) + "' is not interactable")
      << "not offered without a video";
  // Read after the level has paid its 250, so the later comparisons measure only what the video
  // adds.
  const int coins = Coins();

  ads.SetRewardedReady(true);
  // The button picks up the changed readiness on a frame, with the panel already open.
  harness.Game().Frame();
  EXPECT_EQ(harness.TextAt(kDouble), "Double coins");
  Click(kDouble);
  ASSERT_TRUE(ads.IsRewardedOnScreen());
  harness.Game().Wait(2.0);
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 0.0) << "the game stands still behind it";
  EXPECT_TRUE(harness.Engine().Audio().IsPaused());
  // False means the video was closed before its end: nothing is paid, no message appears and the
  // offer stays open for another try.
  ads.FinishRewarded(false);
  harness.Game().Wait(1.5);
  EXPECT_EQ(Coins(), coins) << "closed early";
  EXPECT_EQ(harness.TextAt("Canvas/LevelComplete/Coins/Amount"), "250");
  EXPECT_FALSE(harness.IsShown("Canvas/MessagePopup"));
  EXPECT_EQ(harness.TextAt(kDouble), "Double coins") << "offered again";

  Click(kDouble);
  ads.FinishRewarded(true);
  // No frame runs between the end of the video and this check, so the coins must be paid inside
  // that call. The amount on the panel is read later, after a wait.
  EXPECT_EQ(Coins(), coins + 250);
  EXPECT_TRUE(harness.IsShown("Canvas/MessagePopup"));
  EXPECT_EQ(harness.TextAt("Canvas/MessagePopup/Message"), "Your coins were doubled!");
  EXPECT_FALSE(harness.IsShown(kDouble)) << "once per won level";
  // Called directly because the button is hidden by now. The controller itself must refuse a
  // second doubling, whatever the button shows.
  harness.LevelController()._2XReward();
  EXPECT_EQ(Coins(), coins + 250);
  harness.Game().Wait(1.5);
  EXPECT_EQ(harness.TextAt("Canvas/LevelComplete/Coins/Amount"), "500");
  // The back key must act on the message alone; the won panel under it stays open with its Next
  // Level button.
  harness.PressBack();
  EXPECT_FALSE(harness.IsShown("Canvas/MessagePopup")) << "the back key closes the message";
  EXPECT_TRUE(harness.IsShown("Canvas/LevelComplete/NextLevel"));
}

TEST_F(Dunrik_GameControllerFlowTest, TheResultPanelsKeepTheirPartsApart) {
  harness.OpenLevel("Default", 1);
  // A function that returns a value cannot use the ASSERT macros, so a missing path is recorded as
  // a failure and answered with an empty rectangle, which lets the remaining parts be checked.
  const auto rect = [this](std::string_view path) {
    const engine::SceneObject* object = harness.Engine().FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return object != nullptr ? engine::ScreenRectOf(*object, kScreen) : engine::UiRect{};
  };
  // The mode-unlocked banner comes up over either won panel.
  for (const char* panel : {"Canvas/LevelComplete", "Canvas/FinalComplete"}) {
    for (const char* banner :
         {"Canvas/Alerts/EndlessUnlocked", "Canvas/Alerts/SimulatorUnlocked"}) {
      const engine::SceneObject& root = *harness.Engine().FindByPath(panel);
      // Each direct child of the panel is measured, shown or not, so a part that appears only in
      // some results is covered too. The level is in play and its end panels have not come up, yet
      // they can be found and measured.
      for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const engine::SceneObject& part = *root.Child(i);
        EXPECT_FALSE(Overlap(rect(banner), engine::ScreenRectOf(part, kScreen)))
            << banner << " over " << panel << "/" << part.Name();
      }
    }
  }
  // The full-screen panels that come up during play leave the HUD's top lines clear.
  for (const char* title : {"Canvas/PauseMenu/Title", "Canvas/RacePanel/Title"}) {
    for (const char* hud : {"Canvas/HUD/Timer", "Canvas/HUD/InstructionText"}) {
      EXPECT_FALSE(Overlap(rect(title), rect(hud))) << title << " over " << hud;
    }
  }
}

TEST_F(Dunrik_GameControllerFlowTest, LeavingWaitsThreeSecondsOfRealTimeThenLoads) {
  // One way out of a level: the clicks in before run in order on the open level, or after a loss,
  // and then leave starts the loading routine.
  struct Case {
    const char* name;
    std::vector<std::string> before;  // clicks that lead to the leave control
    bool lose;                        // lose the level first
    std::string leave;
    std::string scene;
  };
  const Case cases[] = {
      {"retry from the pause menu",
       {"Canvas/HUD/Pause"},
       false,
       "Canvas/PauseMenu/Retry",
       "GamePlay"},
      {"main menu from the pause menu",
       {"Canvas/HUD/Pause"},
       false,
       "Canvas/PauseMenu/MainMenu",
       "MainMenu"},
      {"leaving through the exit dialog",
       {"Canvas/HUD/Pause", "Canvas/PauseMenu/Quit"},
       false,
       "Canvas/GameExit/Dialog/Yes",
       "MainMenu"},
      {"mode selection after a loss",
       {},
       true,
       "Canvas/LevelFailed/ModeSelection",
       "ModeSelection"},
      {"retry after a loss", {}, true, "Canvas/LevelFailed/Retry", "GamePlay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each way out gets a relaunched game, because the case before it has left the gameplay scene.
    harness.Relaunch();
    harness.OpenLevel("Default", 2);
    if (c.lose) {
      // The loss needs its two seconds to bring up the failed panel, whose buttons the case then
      // presses.
      GameManager::Instance().GameLoose(0);
      harness.Game().Wait(2.0);
    }
    for (const std::string& path : c.before) {
      Click(path);
    }
    // Taken before the click, so that a retry, which loads GamePlay again, is still recognised as
    // a new scene.
    const engine::Scene* old = harness.Engine().ActiveScene();
    engine::ScopedLogCapture log;
    Click(c.leave);
    EXPECT_TRUE(harness.IsShown("Canvas/LoadingScreen"));
    // One frame short of three seconds: after 179 frames the old scene must still be active and
    // the bar empty. The load is then awaited separately.
    harness.Game().Frames(3 * kFramesPerSecond - 1);
    EXPECT_EQ(harness.Engine().ActiveScene(), old) << "nothing loads during the wait";
    EXPECT_EQ(harness.Engine()
                  .FindByPath("Canvas/LoadingScreen/Bar/FillBar")
                  ->GetComponent<engine::Image>()
                  ->fillAmount,
              0.0f);
    EXPECT_GT(FramesUntilLoaded(c.scene, old), 0);
    // Leaving by any of these ways keeps the level number, which a retry needs to play level 2
    // again.
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
    EXPECT_FALSE(GameManager::Instance().GameStatus().has_value()) << "a retry starts afresh";
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Init Ad:---- Loading Screen")) << "no advertisement";
  }
}

TEST_F(Dunrik_GameControllerFlowTest, NextLevelPlaysTheFollowingLevelOnce) {
  harness.OpenLevel("Default", 1);
  // Opened before the win, so the single advertisement of the end sequence is counted from its
  // beginning.
  engine::ScopedLogCapture log;
  CompleteLevel();
  harness.Game().Wait(2.0);
  Click("Canvas/LevelComplete/NextLevel");
  // The button still accepts this click, so the guard against moving on twice lies behind it.
  // Without one, level 1 would lead to level 3.
  Click("Canvas/LevelComplete/NextLevel");
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 2) << "a second press does not skip a level";
  // The loading routine is still waiting, so the active scene is the old one even after both
  // clicks.
  const engine::Scene* old = harness.Engine().ActiveScene();
  ASSERT_GT(FramesUntilLoaded("GamePlay", old), 0);
  EXPECT_EQ(log.Count(LogLevel::Info, "Init Ad:---- Game Play - Level : 1"), 1);
  harness.Game().Frame();
  EXPECT_TRUE(harness.IsShown("Levels/BeatTheClock"));
  EXPECT_FALSE(harness.IsShown("Levels/FirstDrive"));
  // The full time shows that the next level stands behind its briefing; the first second goes only
  // once that is dismissed.
  EXPECT_EQ(harness.TextAt(kTimer), "01:30") << "its briefing is up";
  harness.DismissBriefing();
  EXPECT_EQ(harness.TextAt(kTimer), "01:29");
  // Winning level 1 has to reach the save file, not just the running game: the first mode now has
  // two levels open.
  EXPECT_EQ(harness.SaveFile()["modesData"][0]["unlockedLevels"], 2);
}

TEST_F(Dunrik_GameControllerFlowTest, TheAutopilotWinsEveryShippedLevelOfEveryMode) {
  for (const std::string mode : {"Default", "Endless", "Simulator"}) {
    harness.Relaunch();
    // Opened only to count the levels the scene holds. That count must match the mode's own total,
    // or the loop below would play too many or too few.
    harness.OpenLevel(mode, 1);
    const int levels = static_cast<int>(harness.LevelController().Levels().size());
    EXPECT_EQ(levels, Dunrik_ModeManager::Instance()->GetMode_Data(mode)->TotalLevels) << mode;
    for (int level = 1; level <= levels; ++level) {
      SCOPED_TRACE(testing::Message() << mode << " level " << level);
      harness.Relaunch();
      // Created after the relaunch, so the search for errors at the end covers this one level from
      // its opening.
      engine::ScopedLogCapture log;
      harness.OpenLevel(mode, level);
      ASSERT_TRUE(harness.LevelController().IsPlaying());
      ASSERT_TRUE(Autopilot::Set(true));
      // The limit is 150 seconds, or 9000 frames. A level the autopilot cannot finish then fails
      // the check below instead of running on without end.
      for (int frame = 0; frame < 150 * kFramesPerSecond && harness.LevelController().IsPlaying();
           ++frame) {
        // The chase cut-scene holds the game until its Continue control is pressed.
        if (harness.IsShown("Canvas/Cutseen/Continue")) {
          Click("Canvas/Cutseen/Continue");
        }
        harness.Game().Frame();
      }
      EXPECT_FALSE(harness.LevelController().IsPlaying()) << "the level ended";
      // A loss ends play as well, so the check above is not enough. Only a loss leaves a status,
      // and its absence is what tells a win.
      EXPECT_FALSE(GameManager::Instance().GameStatus().has_value()) << "and was won";
      for (const engine::LogLine& line : log.Lines()) {
        // Only errors count against a level; warnings are let through.
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
      }
    }
  }
}

}  // namespace
