// Level set-up on the fixture scene: which mode and level are shown, what the racing kit is
// handed, the objective panel, items, the first objective, the countdown's start, and the set-up
// failures with their log lines.
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Dunrik_ModeManager.h"
#include "core/Dunrik_PlayerManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "gameplay/Dunrik_GameController.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/racing/RaceManager.h"
#include "tests/fixtures/GameHarness.h"
#include "tests/gameplay/GameplayFixture.h"

namespace {

using engine::LogLevel;

// Each test loads a scene, changes the level, the settings or the saved data, and then runs a
// frame in which the controller sets the level up. What set-up did is read from which nodes are
// shown, the race kit, the panels, the log and the controller's own state. Changes have to fall
// between Load and that first frame, because set-up acts on what it finds then. Play, used where
// nothing needs changing, leaves the level already set up. The test of a missing level uses
// GameHarness instead, since it follows the player into another scene.
constexpr const char* kModeRoots[] = {"Default", "Endless", "SimulatorA", "SimulatorB"};

// The names come back in the order of kModeRoots, whatever the order in the scene. One comparison
// with a list therefore checks both that the expected root is shown and that the others are
// hidden.
std::vector<std::string> ShownModeRoots(GameplayFixture& fixture) {
  std::vector<std::string> shown;
  for (const char* root : kModeRoots) {
    if (fixture.IsShown(root)) {
      shown.emplace_back(root);
    }
  }
  return shown;
}

TEST(Dunrik_GameControllerSetUpTest, ShowsOnlyTheChosenLevelAndHandsItsRaceToTheKit) {
  GameplayFixture fixture;
  fixture.Play("Default", 3);

  EXPECT_EQ(ShownModeRoots(fixture), std::vector<std::string>{"Default"});
  for (int level = 1; level <= 5; ++level) {
    EXPECT_EQ(fixture.IsShown("Default/Levels/Level" + std::to_string(level)), level == 3)
        << "level " << level;
  }
  racing::RaceManager& races = fixture.Races();
  ASSERT_TRUE(fixture.IsShown("RaceKit")) << "shown last, which starts the kit";
  engine::SceneObject* car = races.PlayerCar();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->Position(),
            fixture.Engine().FindByPath("Default/SpawnPoints/Level3/Start")->Position())
      << "the spawn container level 3 names";
  const engine::SceneObject* route = fixture.Engine().FindByPath("Default/Levels/Level3/Route");
  // The count and the last point together tell the whole route from one that was cut short or
  // taken from another level.
  ASSERT_EQ(races.RoutePoints().size(), route->ChildCount()) << "the route level 3 names";
  EXPECT_EQ(races.RoutePoints().back(), route->Child(route->ChildCount() - 1)->Position());

  EXPECT_EQ(GameManager::Instance().Objectives(), 3);
  // FinishCount is the number of the objective now in hand, counted from 1, so it is 1 before
  // anything has been done. A level without objectives has 0.
  EXPECT_EQ(fixture.Controller().FinishCount(), 1);
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/InstructionText"), "First stop");
  // Only the flag of the current objective is shown; the later ones stay hidden until their turn.
  EXPECT_TRUE(fixture.IsShown("Default/Levels/Level3/Flag1"));
  EXPECT_FALSE(fixture.IsShown("Default/Levels/Level3/Flag2"));
  EXPECT_FALSE(fixture.IsShown("Default/Levels/Level3/Flag3"));
  EXPECT_TRUE(fixture.IsShown("Canvas/HUD/Timer"));
  // The level lasts 90 s and the first second is taken during set-up, which leaves 89.
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/Timer/Timer_txt"), "01:29")
      << "the first tick comes at once";
  for (const char* panel : {"LevelComplete", "FinalComplete", "LevelFailed", "PauseMenu",
                            "HelpScreen", "GameExit", "LoadingScreen"}) {
    EXPECT_FALSE(fixture.IsShown(std::string("Canvas/") + panel)) << panel;
  }
  EXPECT_FALSE(fixture.IsShown("Canvas/HUD/ObjectivePanel")) << "this scene shows no briefing";
  EXPECT_TRUE(fixture.Controller().IsPlaying()) << "so play starts with set-up";
}

TEST(Dunrik_GameControllerSetUpTest, TheBriefingHoldsTheLevelUntilItIsDismissed) {
  GameplayFixture fixture;
  fixture.Load("Default", 3);  // 1:30, three objectives
  // Has to be set before the first frame, where set-up decides between opening the briefing and
  // starting play.
  fixture.Controller().ShowLevelObjective = true;
  int playStarts = 0;
  // Counts the calls, so the test can tell a start that comes too early from one that comes twice.
  fixture.Controller().onPlayStart.AddAction([&playStarts] { ++playStarts; });
  fixture.Frame();

  EXPECT_TRUE(fixture.IsShown("Canvas/HUD/ObjectivePanel"));
  EXPECT_TRUE(fixture.Controller().InBriefing());
  EXPECT_FALSE(fixture.Controller().IsPlaying());
  EXPECT_EQ(fixture.Engine().Time().TimeScale(), 0.0) << "nothing moves behind it";
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/Timer/Timer_txt"), "01:30") << "the whole time to come";
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/InstructionText"), "First stop");
  // The game clock stands still at scale 0, so text typed on game time would never get past its
  // start.
  fixture.Wait(1.0);
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/ObjectivePanel/Objective"), "Three stops")
      << "typed on real time";
  ASSERT_TRUE(fixture.IsShown("Canvas/HUD/ObjectivePanel/Ok"));
  // Longer than the 90 s level, so a countdown running behind the panel would have ended it by
  // now.
  fixture.Wait(120.0);
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/Timer/Timer_txt"), "01:30");
  EXPECT_FALSE(GameManager::Instance().GameStatus().has_value()) << "no time runs out";
  // A report that counted here would move FinishCount on to 2 and skip the first objective before
  // the player could act.
  GameManager::Instance().TaskComplete();
  EXPECT_EQ(fixture.Controller().FinishCount(), 1) << "no report counts before play";
  EXPECT_EQ(playStarts, 0);

  ASSERT_EQ(fixture.Game().Click("Canvas/HUD/ObjectivePanel/Ok"), "");
  // Runs one frame after the click before the state is read. The clock then goes from 01:30 to
  // 01:29, the same first tick that a level without a briefing takes during set-up.
  fixture.Frame();
  EXPECT_FALSE(fixture.Controller().InBriefing());
  EXPECT_TRUE(fixture.Controller().IsPlaying());
  EXPECT_EQ(fixture.Engine().Time().TimeScale(), 1.0);
  EXPECT_EQ(GameManager::Instance().Objectives(), 3);
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/Timer/Timer_txt"), "01:29") << "the first tick at once";
  fixture.Wait(1.0);
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/Timer/Timer_txt"), "01:28");
  // Checked after a further second of play, so a start repeated in later frames would show up as
  // well.
  EXPECT_EQ(playStarts, 1);
}

TEST(Dunrik_GameControllerSetUpTest, PlayStartsHoweverTheBriefingIsClosed) {
  GameplayFixture fixture;
  fixture.Load("Default", 2);
  fixture.Controller().ShowLevelObjective = true;
  fixture.Frame();
  ASSERT_TRUE(fixture.Controller().InBriefing());
  // Before its OK appears, as a back key closing the topmost dialog would.
  fixture.Engine().FindByPath("Canvas/HUD/ObjectivePanel")->SetActive(false);
  // Nothing tells the controller about a click here; it has to notice in this frame that the panel
  // is no longer active. If play waited for OK alone, the level would stay stopped.
  fixture.Frame();
  EXPECT_TRUE(fixture.Controller().IsPlaying());
  // One second below the 20 s of level 2, so the countdown starts here just as it does after OK.
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/Timer/Timer_txt"), "00:19");
}

TEST(Dunrik_GameControllerSetUpTest, CreatesTheLevelItemsUnderTheirSpawnPoints) {
  GameplayFixture fixture;
  fixture.Load("Default", 3);
  // The template has a position of its own, far from the spawn node, so a copy that kept it would
  // fail the position check below.
  const engine::Template crate{
      "Fixture/Crate", nlohmann::json::array({{{"name", "Crate"}, {"position", {50, 50, 50}}}})};
  // Item A stays without a template and is skipped.
  fixture.AuthoredLevel(GameplayFixture::kDefault, 3).Items[1].Item = engine::TemplateRef{&crate};
  fixture.Frame();

  EXPECT_EQ(fixture.Engine().FindByPath("Default/Levels/Level3/Items/A")->ChildCount(), 0u);
  const engine::SceneObject* spawn = fixture.Engine().FindByPath("Default/Levels/Level3/Items/B");
  ASSERT_EQ(spawn->ChildCount(), 1u);
  const engine::SceneObject* copy = spawn->Child(0);
  EXPECT_EQ(copy->Name(), "Crate");
  EXPECT_EQ(copy->Position(), spawn->Position()) << "at the spawn node, not the template's place";
  // The turn left over between the two rotations is the identity when they are equal, which gives
  // w = 1. A quaternion and its negative mean the same rotation, so w may also be -1, hence the
  // absolute value.
  const glm::quat turn = copy->Rotation() * glm::inverse(spawn->Rotation());
  EXPECT_NEAR(std::abs(turn.w), 1.0f, 1e-5f) << "with the spawn node's rotation";
}

TEST(Dunrik_GameControllerSetUpTest, TheCarComesFromTheCurrentPlayerSetting) {
  struct Case {
    // With no value the setting is left unwritten, which is how a player who has never chosen a
    // car starts; car 0 is then used without a warning.
    std::optional<int> currentPlayer;
    std::vector<int> unlocked;
    const char* car;  // nullptr: none placed
    const char* warning;
  };
  // A car is taken if it is in the roster and unlocked; otherwise car 0 stands in and the setting
  // is rewritten. Car 1 gives CarB when unlocked and CarA when not, and 99 is outside 0 to 4. Car
  // 3 passes both checks but has no template in this scene, so it is reported as an error and not
  // replaced by car 0.
  const Case cases[] = {
      {std::nullopt, {}, "CarA", nullptr},
      {1, {1}, "CarB", nullptr},
      {1, {}, "CarA", "CurrentPlayer 1 is a car not unlocked; using car 0"},
      {99, {1}, "CarA", "CurrentPlayer 99 names no car (0 to 4); using car 0"},
      {3, {3}, nullptr, nullptr},  // a car of the roster that this scene has no template for
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currentPlayer.value_or(-1));
    GameplayFixture fixture;
    fixture.Load("Default", 1);
    if (c.currentPlayer) {
      fixture.Engine().Settings().SetInt("CurrentPlayer", *c.currentPlayer);
    }
    for (int player : c.unlocked) {
      Dunrik_PlayerManager::Instance(fixture.Engine()).UnlockPlayer(player);
    }
    engine::ScopedLogCapture log;
    fixture.Frame();
    engine::SceneObject* car = fixture.Races().PlayerCar();
    if (c.car == nullptr) {
      EXPECT_EQ(car, nullptr);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "No car template for car 3"));
    } else {
      ASSERT_NE(car, nullptr);
      EXPECT_EQ(car->Name(), c.car);
      EXPECT_TRUE(fixture.Controller().IsPlaying());
    }
    if (c.warning != nullptr) {
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
      // The fallback is written back, so the next read of the setting finds a usable car. The
      // default of -1 tells a missing setting from a stored 0.
      EXPECT_EQ(fixture.Engine().Settings().GetInt("CurrentPlayer", -1), 0) << "corrected";
    }
  }
}

TEST(Dunrik_GameControllerSetUpTest, AnUntimedLevelTakesItsTimeFromTheFieldsAndHidesTheClock) {
  GameplayFixture fixture;
  fixture.Load("Default", 4);  // 1:30, untimed, no objectives, pays without bands
  engine::ScopedLogCapture log;
  fixture.Frame();
  // The 1 minute and 30 seconds of the level make 90 s. A timed level would already have lost its
  // first second here.
  EXPECT_EQ(fixture.Controller().LevelTime(), 90.0f);
  EXPECT_FALSE(fixture.IsShown("Canvas/HUD/Timer"));
  EXPECT_EQ(GameManager::Instance().Objectives(), 0);
  EXPECT_EQ(fixture.Controller().FinishCount(), 0);
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/InstructionText"), "") << "no instruction announced";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No Objectives have been defined in the inspector !"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No Rewards have been defined in the inspector !"));
  fixture.Wait(5.0);
  EXPECT_EQ(fixture.Controller().LevelTime(), 90.0f) << "no countdown at all";
  EXPECT_EQ(fixture.TextAt("Canvas/HUD/Timer/Timer_txt"), "");
}

TEST(Dunrik_GameControllerSetUpTest, WarnsAboutAnObjectiveWithoutInstruction) {
  GameplayFixture fixture;
  fixture.Load("Default", 3);
  engine::ScopedLogCapture log;
  fixture.Frame();
  // No objective has been completed yet, so the warning comes from a look through the objectives
  // at set-up and not from reaching this one in play. A count of 1 also rules out a repeat.
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "Please write insctruction for Level->3 Objective->2 in the inspector !"),
            1);
  EXPECT_TRUE(fixture.Controller().IsPlaying()) << "set-up goes on";
}

TEST(Dunrik_GameControllerSetUpTest, PlaysTheFirstRecordOfTheChosenOrTheDebugMode) {
  struct Case {
    const char* mode;
    bool editorSession;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"Endless", false, {"Endless"}},
      {"Endless", true, {"Default"}},        // debugMode
      {"Simulator", false, {"SimulatorA"}},  // the first of two records
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << (c.editorSession ? " in an editor session" : ""));
    GameplayFixture fixture;
    fixture.Load(c.mode, 1);
    // Written in every case, false included, so no case depends on the value an earlier one left
    // behind.
    GameManager::Instance().EditorSession = c.editorSession;
    fixture.Frame();
    EXPECT_EQ(ShownModeRoots(fixture), c.shown);
    // In an editor session the controller's debugMode wins over the chosen mode: Endless was
    // chosen, yet Default is shown and reported. Outside one, the chosen name is kept, as with
    // Simulator, even though the root shown is SimulatorA.
    EXPECT_EQ(fixture.Controller().currentMode(), c.editorSession ? "Default" : c.mode);
    EXPECT_EQ(fixture.Controller().PlayableLevels(), 10) << "from the saved mode record";
    EXPECT_TRUE(fixture.Controller().IsPlaying());
  }
}

TEST(Dunrik_GameControllerSetUpTest, StopsWithAnErrorWhenNothingCanBePlayed) {
  struct Case {
    const char* name;
    const char* mode;
    int level;
    bool clearSavedModes;
    const char* error;
    std::vector<std::string> shown;
  };
  // The cases fail at successive stages. Without saved modes or a matching mode no root has been
  // shown yet; with a missing level the root of Default is already up, so it stays in the expected
  // list.
  const Case cases[] = {
      {"no saved modes", "Default", 1, true, "No Modes are Defined in save file", {}},
      {"mode not in the scene",
       "Arcade",
       1,
       false,
       "Current mode doesnt have any data in gameplay scene",
       {}},
      {"level not in the scene",
       "Default",
       9,
       false,
       "Level 9 of mode Default is not in the gameplay scene",
       {"Default"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameplayFixture fixture;
    fixture.Load(c.mode, c.level);
    if (c.clearSavedModes) {
      SaveData::Instance().modesData->clear();
    }
    // A visible banner and a stopped clock are put in place first, so the checks after the frame
    // prove that set-up hides the one and restarts the other even when it fails.
    ads::AdsPackage::Instance().Initialize();
    ads::AdsPackage::Instance().ShowBanner(ads::BannerPosition::Top, ads::BannerKind::Smart);
    fixture.Engine().Time().SetTimeScale(0.0);
    engine::ScopedLogCapture log;
    fixture.Frame();

    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    EXPECT_EQ(ShownModeRoots(fixture), c.shown);
    EXPECT_FALSE(fixture.IsShown("RaceKit"));
    EXPECT_FALSE(fixture.Controller().IsPlaying());
    EXPECT_FALSE(ads::AdsPackage::Instance().IsBannerShown()) << "hidden all the same";
    EXPECT_EQ(fixture.Engine().Time().TimeScale(), 1.0);
    EXPECT_FALSE(GameManager::Instance().GameStatus().has_value());

    // Reports reaching a controller that set nothing up change nothing.
    GameManager::Instance().TaskComplete();
    GameManager::Instance().GameLoose(1);
    EXPECT_FALSE(GameManager::Instance().GameStatus().has_value());
    EXPECT_EQ(GameManager::Instance().Objectives(), 0);
    // Time for a win or fail panel to appear if one of the reports had been accepted after all.
    fixture.Wait(5.0);
    EXPECT_FALSE(fixture.IsShown("Canvas/LevelComplete"));
    EXPECT_FALSE(fixture.IsShown("Canvas/LevelFailed"));
    EXPECT_EQ(fixture.TextAt("Canvas/HUD/Timer/Timer_txt"), "");
  }
}

TEST(Dunrik_GameControllerSetUpTest, ALevelNotInTheSceneSendsThePlayerBackToTheLevelSelection) {
  // Levels count from 1, so these lie on both sides of the valid range. For the smallest int, even
  // turning the level into an index by subtracting 1 would overflow, so the range has to be
  // checked first.
  for (int level : {11, 0, -1, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(level);
    GameHarness harness;
    engine::ScopedLogCapture log;
    harness.OpenBriefing("Default", level);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Level " + std::to_string(level) +
                                                  " of mode Default is not in the gameplay scene"));
    EXPECT_EQ(harness.Engine().ActiveSceneName(), "LevelSelection") << "at the end of the frame";
    // The new scene is active by now, but it gets a frame of its own to fill the level list before
    // the list is read.
    harness.Game().Frame();
    EXPECT_TRUE(harness.IsShown("Canvas/ListPanel/LevelsList/1"))
        << "where a level can be chosen again";
  }
}

TEST(Dunrik_GameControllerSetUpTest, StartUpRunsTheClockAndTheSoundAgain) {
  GameplayFixture fixture;
  fixture.Load("Default", 1);
  // Leaves the clock and the sound as a paused game would, so start-up has something to undo.
  fixture.Engine().Time().SetTimeScale(0.0);
  fixture.Engine().Audio().SetPaused(true);
  fixture.Frame();
  EXPECT_EQ(fixture.Engine().Time().TimeScale(), 1.0);
  EXPECT_FALSE(fixture.Engine().Audio().IsPaused());
  const engine::SceneObject* effects = fixture.Engine().Find("FX_AudioSource");
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->Parent(), fixture.Engine().Find("SFXController"));
  EXPECT_EQ(effects->GetComponent<engine::AudioSource>()->priority, 128);
  // The controller has to hold the very node found by name, not a second source of its own.
  EXPECT_EQ(fixture.Controller().FX_AudioSource().Get(), effects);
}

TEST(Dunrik_GameControllerSetUpTest, ShowsTheAlertOfANewlyUnlockedMode) {
  GameplayFixture fixture;
  fixture.Play("Default", 1);
  // Neither a mode without an alert object nor the index 9 may show anything or fail; only the
  // call for Endless further down brings up its alert.
  fixture.Controller().ShowAlertObject(GameplayFixture::kDefault);  // no alert object
  fixture.Controller().ShowAlertObject(9);
  EXPECT_FALSE(fixture.IsShown("Canvas/EndlessUnlocked"));
  fixture.Controller().ShowAlertObject(GameplayFixture::kEndless);
  EXPECT_TRUE(fixture.IsShown("Canvas/EndlessUnlocked"));
}

}  // namespace
