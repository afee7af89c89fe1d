// The level selection screen in both display styles on the shipped Default mode: lock states
// and pictures, the watch-ad unlock, the staggered animation, starting a level and leaving,
// driven through the buttons, the back key, the advertising package and the clock.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Dunrik_ModeManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "core/GameManager.h"
#include "core/LevelRecords.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/AppearAnimation.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputState.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneObject.h"
#include "screens/Dunrik_LevelSelection.h"
#include "tests/fixtures/GameHarness.h"

namespace {

using engine::LogLevel;

// Drives the level selection screen in a headless game and reads the outcome from the widgets, the
// log, the save file and the advertising package. Open starts the scene and sets the unlocked
// count and style before the first frame, in which the screen starts; OpenOverForgedSave writes a
// save first and lets start-up read it. The tests then click by object path, run frames or wait on
// the clock. Where one test loops over several cases, Relaunch separates them.
constexpr int kLevels = 10;  // levels of the shipped Default mode
constexpr std::string_view kLoadingLine = "Init Ad:---- Loading Screen";
// The two trailing spaces belong to the expected text: tests append the level number straight
// after them.
constexpr std::string_view kRewardLine = "Level Selection Call Back Give Rewards  ";

// Both styles name a level's button by its bare number, so only the parent panel differs.
std::string LevelPath(ShowType style, int level) {
  return std::string(style == ShowType::list ? "Canvas/ListPanel/LevelsList/"
                                             : "Canvas/SinglePanel/LevelsPanel/") +
         std::to_string(level);
}

class Dunrik_LevelSelectionTest : public ::testing::Test {
 protected:
  using Authoring = std::function<void(Dunrik_LevelSelection&)>;

  // Opens the screen on the Default mode with `unlocked` levels playable, in `style`; author
  // may change the screen or the mode before the screen starts in the first frame.
  void Open(ShowType style, int unlocked, const Authoring& author = {}) {
    // The order matters: the scene must be started before Screen() can find its controller, and
    // the unlocked count, style and authoring must be in place before the closing Frame. Authoring
    // comes last, so it can override what was set here.
    harness.Game().Start("LevelSelection");
    GameManager::Instance().InitializeGame(harness.Engine());
    Dunrik_ModeManager::Instance()->UpdateUnlockLevels("Default", unlocked);
    ads::AdsPackage::Instance().Initialize();
    Screen().selectedType = style;
    // The default Authoring is an empty std::function, and calling one of those throws.
    if (author) {
      author(Screen());
    }
    harness.Game().Frame();
  }

  // Opens the screen on `mode` over a save with a correct digest but these mode records, which
  // the screen's own start-up reads.
  void OpenOverForgedSave(ShowType style, std::vector<Modes_Data> modes,
                          const std::string& mode = "Default") {
    *SaveData::Instance().modesData = std::move(modes);
    // Saving through the game's own routine is what gives the altered records a matching digest.
    // Unlike Open, this helper does not call InitializeGame or set an unlocked count, so the
    // numbers in the save are the ones under test.
    Dunrik_SaveLoad::SaveProgress();
    GameManager::Instance().CurrentMode = mode;
    harness.Game().Start("LevelSelection");
    Screen().selectedType = style;
    harness.Game().Frame();
  }
  int InteractableLevels() {
    int count = 0;
    for (const auto& button : Screen().LevelButtons) {
      count += button->interactable ? 1 : 0;
    }
    return count;
  }

  // Looks the screen up at each call, because a reference kept across a scene change or a relaunch
  // would point at an object that is gone.
  Dunrik_LevelSelection& Screen() {
    return *Object("LevelSelectionController")->GetComponent<Dunrik_LevelSelection>();
  }
  engine::SceneObject* Object(std::string_view path) { return harness.Engine().FindByPath(path); }
  engine::Button& ButtonAt(std::string_view path) {
    return *Object(path)->GetComponent<engine::Button>();
  }
  engine::Image& ImageAt(std::string_view path) {
    return *Object(path)->GetComponent<engine::Image>();
  }
  // Adds no frame of its own, so tests that need the screen to move on must run one after it.
  void Click(std::string_view path) { ASSERT_EQ(harness.Game().Click(path), ""); }
  int ClickSounds() {
    return Object("ButtonClick")->GetComponent<engine::AudioSource>()->PlayCount();
  }
  // Reads the first mode record, so the result is the count for Default only while that mode is
  // stored first.
  int SavedUnlocked() { return harness.SaveFile()["modesData"][0]["unlockedLevels"].get<int>(); }

  // The names of the level buttons that carry a watch-ad control.
  std::vector<std::string> WatchAdLevels() {
    // Searches the active scene by name instead of looking under the expected level, so a control
    // left over from before a rebuild shows up as an extra entry.
    std::vector<std::string> levels;
    harness.Engine().ActiveScene()->ForEach([&levels](engine::SceneObject& object) {
      if (object.Name() == "WatchAd") {
        levels.push_back(object.Parent()->Name());
      }
    });
    return levels;
  }
  float StartDelay(int level) {
    return Object(LevelPath(ShowType::list, level))
        ->GetComponent<engine::AppearAnimation>()
        ->startDelay;
  }
  // The single style's shown level buttons by name.
  std::vector<std::string> ShownSingleLevels() {
    std::vector<std::string> shown;
    engine::SceneObject* panel = Object("Canvas/SinglePanel/LevelsPanel");
    for (std::size_t i = 0; i < panel->ChildCount(); ++i) {
      if (panel->Child(i)->ActiveInHierarchy()) {
        shown.push_back(panel->Child(i)->Name());
      }
    }
    return shown;
  }
  // Shows the level in the single style by pressing Next from level 1.
  void ShowSingleLevel(int level) {
    // Counts on level 1 being shown at the start: reaching level 4 takes three presses.
    for (int i = 1; i < level; ++i) {
      Click("Canvas/SinglePanel/Next");
    }
  }
  // Level 4 is the first locked one when a test opens the screen with three levels unlocked, so
  // this path suits only those tests.
  std::string WatchAdPath(ShowType style) { return LevelPath(style, 4) + "/WatchAd"; }

  GameHarness harness;
  // Declared after the harness, so capturing begins once the harness is built and ends before it
  // is destroyed.
  engine::ScopedLogCapture log;
};

// With three levels unlocked, 1 to 3 can be played, 4 carries the watch-ad control and is the
// level to unlock, and 5 refuses a click.
TEST_F(Dunrik_LevelSelectionTest, ListShowsEveryLevelWithTheWatchAdOnTheFirstLockedOne) {
  Open(ShowType::list, 3);
  ASSERT_EQ(Screen().LevelButtons.size(), static_cast<std::size_t>(kLevels));
  EXPECT_TRUE(harness.IsShown("Canvas/ListPanel"));
  EXPECT_FALSE(harness.IsShown("Canvas/SinglePanel"));
  for (int level = 1; level <= kLevels; ++level) {
    SCOPED_TRACE(level);
    const std::string path = LevelPath(ShowType::list, level);
    const bool playable = level <= 3;
    EXPECT_EQ(Screen().LevelButtons[static_cast<std::size_t>(level - 1)]->Owner().Name(),
              std::to_string(level))
        << "ordered by number: 10 after 9";
    EXPECT_EQ(harness.TextAt(path + "/Text"), "Level " + std::to_string(level));
    EXPECT_EQ(ButtonAt(path).interactable, playable);
    // A locked level still gets its picture assigned; the image is merely disabled, while the lock
    // status on top shows the locked variant.
    EXPECT_EQ(ImageAt(path).sprite, "textures/levels/level" + std::to_string(level) + ".png");
    EXPECT_EQ(ImageAt(path).enabled, playable) << "the level picture";
    EXPECT_EQ(ImageAt(path + "/lock status").sprite,
              "textures/levels/level" + std::to_string(level) + "_locked.png");
    EXPECT_EQ(harness.IsShown(path + "/lock status"), !playable);
  }
  EXPECT_EQ(WatchAdLevels(), std::vector<std::string>{"4"});
  EXPECT_TRUE(harness.IsShown(WatchAdPath(ShowType::list)));
  EXPECT_EQ(Screen().levelToUnlock, 4);
  EXPECT_EQ(harness.Game().Click(LevelPath(ShowType::list, 5)),
            "'" + LevelPath(ShowType::list, 5) + "' is not interactable");
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Level selection: no picture for level 1"));
}

// Delays are handed out over several frames, so after the single frame in Open only level 1 has
// its own. Level n ends up with n times 0.5 seconds, which gives level 10 a delay of 5 seconds.
TEST_F(Dunrik_LevelSelectionTest, TheListAppearsOneButtonPerFrameHalfASecondApart) {
  Open(ShowType::list, 3);
  EXPECT_FLOAT_EQ(StartDelay(1), 0.5f) << "reached at the end of the first frame";
  EXPECT_FLOAT_EQ(StartDelay(2), 0.0f) << "not reached yet";
  harness.Game().Frames(kLevels);
  for (int level = 1; level <= kLevels; ++level) {
    EXPECT_FLOAT_EQ(StartDelay(level), 0.5f * static_cast<float>(level)) << level;
  }
  auto scale = [this](int level) {
    return Object(LevelPath(ShowType::list, level))
        ->GetComponent<engine::AppearAnimation>()
        ->Scale();
  };
  // One second is past level 1's delay of 0.5 but well short of level 10's 5 seconds. The further
  // five seconds below take the last button to full size.
  harness.Game().Wait(1.0);
  EXPECT_GT(scale(1), 0.0f);
  EXPECT_EQ(scale(kLevels), 0.0f);
  harness.Game().Wait(0.5 * kLevels);
  EXPECT_EQ(scale(kLevels), 1.0f);
}

TEST_F(Dunrik_LevelSelectionTest, TheListTilesSitInsideTheListWithoutOverlapping) {
  Open(ShowType::list, 3);
  const glm::vec2 screen{1280.0f, 720.0f};
  const engine::UiRect list = engine::ScreenRectOf(*Object("Canvas/ListPanel/LevelsList"), screen);
  std::vector<engine::UiRect> tiles;
  for (int level = 1; level <= kLevels; ++level) {
    const engine::UiRect tile =
        engine::ScreenRectOf(*Object(LevelPath(ShowType::list, level)), screen);
    EXPECT_TRUE(list.Contains(tile.min) && list.Contains(tile.max)) << level;
    // Each tile is compared with those before it, so every pair is checked once.
    for (const engine::UiRect& other : tiles) {
      // Two rectangles are apart if they are separated on at least one axis. Touching edges pass:
      // a tile ending at x = 100 and one starting there do not overlap.
      const bool apart = tile.min.x >= other.max.x || other.min.x >= tile.max.x ||
                         tile.min.y >= other.max.y || other.min.y >= tile.max.y;
      EXPECT_TRUE(apart) << level;
    }
    tiles.push_back(tile);
  }
  EXPECT_LT(tiles[0].min.x, tiles[1].min.x) << "level 2 right of level 1";
  // Screen y grows upwards here, so a lower row has the smaller value.
  EXPECT_GT(tiles[0].min.y, tiles[kLevels - 1].min.y) << "later rows lower down";
}

TEST_F(Dunrik_LevelSelectionTest, WithEveryLevelUnlockedNoWatchAdIsPlaced) {
  struct Case {
    ShowType style;
    int total;
  };
  // A 5-level mode in the single style still has buttons past its last level.
  for (const Case& c : {Case{ShowType::list, kLevels}, Case{ShowType::single, kLevels},
                        Case{ShowType::single, 5}}) {
    SCOPED_TRACE(engine::NameOf(c.style) + " " + std::to_string(c.total));
    // The total is captured by value and applied after the unlocked count is set but before the
    // screen starts. With 5 of 5 unlocked in the single style, button 6 exists but must not be
    // taken for the first locked level.
    Open(c.style, c.total, [total = c.total](Dunrik_LevelSelection&) {
      Dunrik_ModeManager::Instance()->GetMode_Data("Default")->TotalLevels = total;
    });
    EXPECT_TRUE(WatchAdLevels().empty());
    for (int level = 1; level <= c.total; ++level) {
      EXPECT_TRUE(ButtonAt(LevelPath(c.style, level)).interactable) << level;
    }
    harness.Relaunch();
  }
}

// With three levels unlocked, a video watched to its end raises the saved count to 4 and moves the
// control to level 5; one closed early leaves 3 and the control on level 4.
TEST_F(Dunrik_LevelSelectionTest, AWatchedVideoUnlocksTheLevelAndAClosedOneOnlyLogs) {
  struct Case {
    bool watchedToEnd;
    int unlocked;
    std::string watchAdOn;
  };
  for (const Case& c : {Case{true, 4, "5"}, Case{false, 3, "4"}}) {
    SCOPED_TRACE(c.watchedToEnd);
    Open(ShowType::list, 3);
    // Lets the first list finish handing out its delays, so that this routine is no longer running
    // when the reward rebuilds the list.
    harness.Game().Frames(kLevels);
    Click(WatchAdPath(ShowType::list));
    ASSERT_TRUE(ads::AdsPackage::Instance().IsRewardedOnScreen());
    log.Clear();
    ads::AdsPackage::Instance().FinishRewarded(c.watchedToEnd);

    // The line is expected in both cases, so it shows that the callback ran and not that anything
    // was unlocked. The saved count tells the two apart.
    EXPECT_EQ(log.Count(LogLevel::Info, std::string(kRewardLine) + "4"), 1);
    EXPECT_EQ(SavedUnlocked(), c.unlocked);
    EXPECT_EQ(ButtonAt(LevelPath(ShowType::list, 4)).interactable, c.watchedToEnd);
    EXPECT_EQ(harness.IsShown(LevelPath(ShowType::list, 4) + "/lock status"), !c.watchedToEnd);
    EXPECT_EQ(WatchAdLevels(), std::vector<std::string>{c.watchAdOn});
    if (c.watchedToEnd) {
      EXPECT_EQ(Screen().levelToUnlock, 5);
      // The rebuilt list animates in again from the first button.
      harness.Game().Frames(kLevels);
      for (int level = 1; level <= kLevels; ++level) {
        EXPECT_FLOAT_EQ(StartDelay(level), 0.5f * static_cast<float>(level)) << level;
      }
    }
    harness.Relaunch();
  }
}

// The control stays clickable with no video loaded. The press must lead to the message alone: no
// advertisement, no reward line, no change to the save, and the control still on level 4.
TEST_F(Dunrik_LevelSelectionTest, NoVideoReadySaysSoInThePopUpAndChangesNothing) {
  Open(ShowType::list, 3);
  ads::AdsPackage::Instance().SetRewardedReady(false);
  EXPECT_FALSE(harness.IsShown("Canvas/MessagePopup"));
  Click(WatchAdPath(ShowType::list));
  EXPECT_TRUE(harness.IsShown("Canvas/MessagePopup"));
  EXPECT_EQ(harness.TextAt("Canvas/MessagePopup/Message"), "Ad Not Available !");
  EXPECT_FALSE(ads::AdsPackage::Instance().IsRewardedOnScreen());
  EXPECT_EQ(log.Count(LogLevel::Info, std::string(kRewardLine) + "4"), 0);
  EXPECT_EQ(SavedUnlocked(), 3);
  EXPECT_EQ(WatchAdLevels(), std::vector<std::string>{"4"});
  Click("Canvas/MessagePopup/Close");
  EXPECT_FALSE(harness.IsShown("Canvas/MessagePopup"));
}

// Guards against a rebuild wiring a button twice, which would start two loads from one tap. The
// single style matters here because its buttons are authored and outlast the rebuild, so an
// earlier handler could stay attached.
TEST_F(Dunrik_LevelSelectionTest, AfterARebuildOneTapStartsOneLoad) {
  for (ShowType style : {ShowType::list, ShowType::single}) {
    SCOPED_TRACE(engine::NameOf(style));
    Open(style, 3);
    // The single style shows one level at a time, so level 4 has to be brought up before its
    // control can be pressed.
    if (style == ShowType::single) {
      ShowSingleLevel(4);
    }
    Click(WatchAdPath(style));
    ads::AdsPackage::Instance().FinishRewarded(true);
    ASSERT_TRUE(ButtonAt(LevelPath(style, 4)).interactable);
    EXPECT_EQ(WatchAdLevels(), std::vector<std::string>{"5"}) << "the old control is gone";
    log.Clear();
    // Earlier clicks have already played the sound, so only the difference from here is checked.
    const int sounds = ClickSounds();

    Click(LevelPath(style, 4));
    EXPECT_EQ(log.Count(LogLevel::Info, kLoadingLine), 1);
    EXPECT_EQ(ClickSounds(), sounds + 1);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 4);
    EXPECT_TRUE(harness.IsShown("Canvas/LoadingScreen"));
    harness.Relaunch();
  }
}

TEST_F(Dunrik_LevelSelectionTest, TappingLevelSevenLoadsGamePlayAfterThreeRealSeconds) {
  Open(ShowType::list, kLevels);
  Click(LevelPath(ShowType::list, 7));
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 7);
  EXPECT_TRUE(harness.IsShown("Canvas/LoadingScreen")) << "at once";
  EXPECT_EQ(ads::AdsPackage::Instance().InterstitialsShown(), 1);
  // The wait runs on real time: a frozen game clock does not hold it up.
  harness.Engine().Time().SetTimeScale(0.0);
  // Stops one frame short of three seconds, where the old scene must still be active and the bar
  // still empty.
  harness.Game().Wait(3.0 - HeadlessGame::kFrameSeconds);
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "LevelSelection");
  EXPECT_EQ(ImageAt("Canvas/LoadingScreen/Bar/FillBar").fillAmount, 0.0f) << "not loading yet";
  int frames = 0;
  // The cap of 60 frames keeps a load that never finishes from hanging the test; the scene check
  // after the loop then fails.
  while (harness.Engine().ActiveSceneName() != "GamePlay" && frames < 60) {
    harness.Game().Frame();
    ++frames;
  }
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "GamePlay");
  EXPECT_GE(frames, 2) << "the scene loads in the background, over frames";
}

// Runs with 10 and with 5 playable levels while ten buttons exist in both cases, so the wrap has
// to follow the mode's total and not the number of buttons.
TEST_F(Dunrik_LevelSelectionTest, SingleStyleWrapsOverTheModesPlayableLevels) {
  for (int total : {kLevels, 5}) {
    SCOPED_TRACE(total);
    Open(ShowType::single, 3, [total](Dunrik_LevelSelection&) {
      Dunrik_ModeManager::Instance()->GetMode_Data("Default")->TotalLevels = total;
    });
    EXPECT_FALSE(harness.IsShown("Canvas/ListPanel"));
    ASSERT_EQ(Screen().LevelButtons.size(), static_cast<std::size_t>(kLevels));
    EXPECT_EQ(Screen().LevelButtons.back()->Owner().Name(), "10");
    // One step past the last playable level comes back to level 1.
    for (int step = 0; step <= total; ++step) {
      // For a total of 5, steps 0 to 5 give levels 1, 2, 3, 4, 5 and 1 again.
      const int level = step % total + 1;
      SCOPED_TRACE(level);
      EXPECT_EQ(ShownSingleLevels(), std::vector<std::string>{std::to_string(level)});
      EXPECT_EQ(harness.TextAt("Canvas/SinglePanel/LevelName"), "LEVEL " + std::to_string(level));
      EXPECT_EQ(harness.IsShown("Canvas/SinglePanel/LockStatus"), level > 3);
      EXPECT_EQ(ButtonAt(LevelPath(ShowType::single, level)).interactable, level <= 3);
      EXPECT_EQ(harness.IsShown(LevelPath(ShowType::single, level) + "/WatchAd"), level == 4);
      Click("Canvas/SinglePanel/Next");
    }
    // The loop's last press of Next went from level 1 to 2, so two presses back pass level 1 and
    // wrap to the last level.
    Click("Canvas/SinglePanel/Previous");
    Click("Canvas/SinglePanel/Previous");
    EXPECT_EQ(ShownSingleLevels(), std::vector<std::string>{std::to_string(total)});
    EXPECT_EQ(harness.TextAt("Canvas/SinglePanel/LevelName"), "LEVEL " + std::to_string(total));
    harness.Relaunch();
  }
}

TEST_F(Dunrik_LevelSelectionTest, BackAndTheBackKeyLeaveAtOnce) {
  const std::function<void()> leave[] = {
      [this] { Click("Canvas/Back"); },
      [this] { harness.Engine().Input().SetKey(engine::Key::Back, true); },
  };
  for (const auto& act : leave) {
    Open(ShowType::list, 3);
    // Read before leaving, because the screen object goes away with its scene.
    const std::string previous = engine::NameOf(Screen().flow.PreviousScene);
    EXPECT_EQ(previous, "ModeSelection");
    log.Clear();
    act();
    harness.Game().Frame();
    EXPECT_EQ(harness.Engine().ActiveSceneName(), previous);
    EXPECT_EQ(log.Count(LogLevel::Info, kLoadingLine), 0) << "no advertisement";
    harness.Relaunch();
  }
}

// Each press of the back key takes away only what is on top: first the message, then the video,
// and the screen itself only when neither is left.
TEST_F(Dunrik_LevelSelectionTest, TheBackKeyClosesThePopUpAndTheVideoOnScreenBeforeItLeaves) {
  Open(ShowType::list, 3);
  ads::AdsPackage::Instance().SetRewardedReady(false);
  Click(WatchAdPath(ShowType::list));
  ASSERT_TRUE(harness.IsShown("Canvas/MessagePopup"));
  harness.PressBack();
  EXPECT_FALSE(harness.IsShown("Canvas/MessagePopup"));
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "LevelSelection");

  ads::AdsPackage::Instance().SetRewardedReady(true);
  Click(WatchAdPath(ShowType::list));
  ASSERT_TRUE(ads::AdsPackage::Instance().IsRewardedOnScreen());
  // The video blocks the screen's own Back button, so the back key is the way out tested here.
  EXPECT_EQ(harness.Game().Click("Canvas/Back"), "a full-screen advertisement covers the screen");
  harness.PressBack();
  EXPECT_FALSE(ads::AdsPackage::Instance().IsRewardedOnScreen()) << "closed as its control would";
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "LevelSelection") << "the screen never heard it";
  EXPECT_EQ(SavedUnlocked(), 3) << "a closed video pays nothing";

  harness.PressBack();
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "ModeSelection");
}

// The reward arrives after the screen that asked for it has gone with its scene, so the unlock and
// its save must not depend on that screen object.
TEST_F(Dunrik_LevelSelectionTest, AVideoThatEndsAfterTheScreenLeftStillUnlocks) {
  Open(ShowType::list, 3);
  Click(WatchAdPath(ShowType::list));
  harness.Engine().LoadScene("GamePlay");
  harness.Game().Frame();
  ASSERT_EQ(harness.Engine().ActiveSceneName(), "GamePlay");
  ads::AdsPackage::Instance().FinishRewarded(true);
  EXPECT_EQ(log.Count(LogLevel::Info, std::string(kRewardLine) + "4"), 1);
  EXPECT_EQ(SavedUnlocked(), 4);
}

// The three cases are an unknown mode, which yields no buttons; two pictures for ten levels, where
// level 3 is the first without one; and twelve levels for ten buttons, where Previous from level 1
// must wrap to 10 and not 12.
TEST_F(Dunrik_LevelSelectionTest, FaultyAuthoringIsLoggedAndTheScreenStaysUsable) {
  struct Case {
    ShowType style;
    Authoring author;
    std::string error;
    std::size_t buttons;
  };
  const Case cases[] = {
      {ShowType::list, [](Dunrik_LevelSelection&) { GameManager::Instance().CurrentMode = "Nope"; },
       "Level selection: no mode named 'Nope'; no level can be started", 0},
      {ShowType::list, [](Dunrik_LevelSelection& s) { s.LevelImages.resize(2); },
       "Level selection: no picture for level 3", kLevels},
      {ShowType::single,
       [](Dunrik_LevelSelection&) {
         Dunrik_ModeManager::Instance()->GetMode_Data("Default")->TotalLevels = 12;
       },
       "Level selection: 12 levels but only 10 level buttons", kLevels},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    Open(c.style, 3, c.author);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    EXPECT_EQ(Screen().LevelButtons.size(), c.buttons);
    if (c.style == ShowType::single) {
      Click("Canvas/SinglePanel/Previous");
      EXPECT_EQ(harness.TextAt("Canvas/SinglePanel/LevelName"), "LEVEL 10")
          << "the last level that has a button";
    } else if (c.buttons > 0) {
      EXPECT_TRUE(ButtonAt(LevelPath(c.style, 3)).interactable);
    }
    // Runs past the whole staggered appearance, so a fault that only shows while the buttons
    // animate would surface too.
    harness.Game().Frames(kLevels + 1);
    log.Clear();
    harness.Relaunch();
  }
}

// The saved numbers are limited at both ends: 12 of 12 gives the ten defined levels, while 0 or -5
// unlocked still leaves level 1 playable. A claimed total of 1000 adds no buttons.
TEST_F(Dunrik_LevelSelectionTest, ForgedLevelCountsOfferOnlyTheDefinedLevels) {
  struct Case {
    int totalLevels;
    int unlockedLevels;
    int playable;
  };
  for (const Case& c : {Case{1000, 1, 1}, Case{12, 12, kLevels}, Case{0, 0, 1}, Case{-5, -5, 1}}) {
    SCOPED_TRACE(testing::Message() << c.unlockedLevels << " of " << c.totalLevels);
    OpenOverForgedSave(ShowType::list, {{"Default", c.totalLevels, c.unlockedLevels, false},
                                        {"Endless", 10, 1, true},
                                        {"Simulator", 10, 1, true}});
    EXPECT_EQ(Screen().PlayableLevels, kLevels);
    ASSERT_EQ(Screen().LevelButtons.size(), static_cast<std::size_t>(kLevels));
    EXPECT_EQ(InteractableLevels(), c.playable);
    EXPECT_TRUE(ButtonAt(LevelPath(ShowType::list, 1)).interactable);
    // The control belongs on the level after the last playable one, so 1 playable puts it on level
    // 2, and all ten playable leaves no place for it.
    EXPECT_EQ(WatchAdLevels(), c.playable < kLevels
                                   ? std::vector<std::string>{std::to_string(c.playable + 1)}
                                   : std::vector<std::string>{});
    harness.Relaunch();
  }
}

// A record in the save does not make a mode playable: Arcade claims 5 of 100 levels unlocked, but
// without a definition it offers none in either style.
TEST_F(Dunrik_LevelSelectionTest, AModeWithoutADefinitionOffersNoLevel) {
  for (ShowType style : {ShowType::list, ShowType::single}) {
    SCOPED_TRACE(engine::NameOf(style));
    OpenOverForgedSave(style,
                       {{"Default", 10, 1, false},
                        {"Endless", 10, 1, true},
                        {"Simulator", 10, 1, true},
                        {"Arcade", 100, 5, false}},
                       "Arcade");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Level selection: mode 'Arcade' has no definition; no level can be "
                             "started"));
    EXPECT_EQ(Screen().PlayableLevels, 0);
    EXPECT_EQ(Screen().LevelButtons.size(),
              style == ShowType::list ? 0u : static_cast<std::size_t>(kLevels))
        << "the single style's buttons are authored";
    EXPECT_EQ(InteractableLevels(), 0);
    EXPECT_TRUE(WatchAdLevels().empty());
    log.Clear();
    harness.Relaunch();
  }
}

// Calls PlayLevel directly because no button carries these numbers. The smallest int is included
// since subtracting 1 from it to form an index would overflow.
TEST_F(Dunrik_LevelSelectionTest, PlayingALevelOutsideTheModeIsRefused) {
  Open(ShowType::list, kLevels);
  for (int level : {0, -1, kLevels + 1, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(level);
    log.Clear();
    Screen().PlayLevel(level);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Level selection: level " + std::to_string(level) +
                                                  " is not one of the 10 levels of mode Default"));
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
    EXPECT_FALSE(harness.IsShown("Canvas/LoadingScreen"));
  }
  // Longer than the three seconds a real start waits before loading, so a load begun by mistake
  // would have changed the scene by now.
  harness.Game().Wait(5.0);
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "LevelSelection");
  EXPECT_EQ(log.Count(LogLevel::Info, kLoadingLine), 0) << "no loading routine started";
}

// Records are submitted before the screen opens. 41.26 seconds appears rounded to tenths as
// 0:41.3, and the Endless record for level 4 must not show up under level 4 of Default.
TEST_F(Dunrik_LevelSelectionTest, EachLevelWithARecordShowsItsBest) {
  LevelRecords records;
  records.Submit(LevelRecord{"Default", 2, 41.26, {41.26}});
  records.Submit(LevelRecord{"Endless", 4, 12.0, {12.0}});
  Open(ShowType::list, 5);
  EXPECT_TRUE(harness.IsShown(LevelPath(ShowType::list, 2) + "/Best"));
  EXPECT_EQ(harness.TextAt(LevelPath(ShowType::list, 2) + "/Best"), "Best 0:41.3");
  for (int level : {1, 3, 4, 6}) {
    EXPECT_FALSE(harness.IsShown(LevelPath(ShowType::list, level) + "/Best"))
        << "level " << level << " has no record of this mode";
  }
}

}  // namespace
