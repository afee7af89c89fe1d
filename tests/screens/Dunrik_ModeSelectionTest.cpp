// The mode selection screen in both display styles, driven through its buttons, the back key
// and the clock as a player would, over the shipped scene and mode definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/Dunrik_ModeManager.h"
#include "core/GameManager.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "screens/Dunrik_ModeSelection.h"
#include "tests/fixtures/GameHarness.h"
#include "tests/fixtures/Probe.h"

namespace {

using engine::LogLevel;

// Turns the three second delay into a frame index, 3 * 60 = 180, and limits the waiting loop to
// 600 frames.
constexpr int kFramesPerSecond = 60;
// The order is part of the contract: the same index picks a name here, a child of the panel and an
// entry of "modesData" in the save file, so 1 is Endless and 2 is Simulator in all three.
constexpr const char* kModes[] = {"Default", "Endless", "Simulator"};
constexpr ShowType kStyles[] = {ShowType::list, ShowType::single};

std::string StyleName(ShowType style) {
  return engine::NameOf(style);
}

// Ends with the scene that holds the bar.
engine::Routine RecordFills(const engine::Image& bar, std::vector<float>& fills) {
  // Both parameters are references held across every suspension, so the bar and the vector must
  // outlive the routine.
  for (;;) {
    // Reading at the end of the frame gives the value after the other routines have changed it,
    // one entry per frame.
    co_await engine::EndOfFrame{};
    fills.push_back(bar.fillAmount);
  }
}

// The constructor opens nothing. Each test picks the style and other options between loading the
// scene and its first frame, because the screen's start reads them.
class Dunrik_ModeSelectionTest : public ::testing::Test {
 protected:
  // A new game: no save file, so Default is open and the later modes are locked.
  void NewGame() {
    // The save directory is removed between two relaunches, so the run the test goes on with is
    // launched without a file. Tests that loop call this in each pass, or modes unlocked and saved
    // in the list pass would already be open in the single pass.
    harness.Relaunch();
    std::filesystem::remove_all(harness.SavePath().parent_path());
    harness.Relaunch();
  }
  // Loads the screen in the style; its start runs in the next frame.
  void Open(ShowType style) {
    harness.Game().Start("ModeSelection");
    // This must be set before the next frame, since the start builds the entries for whichever
    // style it finds.
    Screen().selectedType = style;
  }
  void OpenAndStart(ShowType style) {
    Open(style);
    harness.Game().Frame();
  }
  Dunrik_ModeSelection& Screen() {
    return *harness.Engine()
                .FindByPath("ModeSelectionController")
                ->GetComponent<Dunrik_ModeSelection>();
  }
  engine::SceneObject* Container(ShowType style) {
    return harness.Engine().FindByPath(style == ShowType::list ? "Canvas/ListPanel/ModesList"
                                                               : "Canvas/SinglePanel");
  }
  // Entries are named after their modes, so Endless in the list is
  // "Canvas/ListPanel/ModesList/Endless". The container must exist, as its pointer is not checked.
  std::string EntryPath(ShowType style, std::string_view mode) {
    return Container(style)->Path() + "/" + std::string(mode);
  }
  std::string Click(std::string_view path) { return harness.Game().Click(path); }
  // The count belongs to the source in the loaded scene, so a test that expects exactly 1 opens
  // the screen anew first.
  int ClickSounds() {
    return harness.Engine()
        .FindByPath("ButtonClick")
        ->GetComponent<engine::AudioSource>()
        ->PlayCount();
  }
  engine::Image& Bar() {
    return *harness.Engine()
                .FindByPath("Canvas/LoadingScreen/Bar/FillBar")
                ->GetComponent<engine::Image>();
  }
  float Fill() { return Bar().fillAmount; }
  // The bar's fill at the end of every frame until the screen's scene is replaced, after the
  // loading routine has had its turn in that frame.
  void RecordFillsEveryFrame(std::vector<float>& fills) {
    // The probe only gives the routine a component of this scene to run on, so both go when the
    // scene is replaced. Until then the caller's vector must stay alive.
    auto& recorder = harness.Engine().FindByPath("Canvas")->AddComponent<Probe>();
    recorder.StartRoutine(RecordFills(Bar(), fills));
  }
  // Reads the button rather than pressing it, so an open mode does not start loading.
  void ExpectLocked(ShowType style, std::string_view mode, bool locked) {
    SCOPED_TRACE(mode);
    const std::string entry = EntryPath(style, mode);
    const engine::SceneObject* object = harness.Engine().FindByPath(entry);
    // The check guards the dereferences below, but it returns from this helper only and the
    // calling test continues.
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->ActiveInHierarchy());
    // The button and the three lock marks must agree: an open mode can be pressed and shows none
    // of them, a locked one cannot and shows them all.
    EXPECT_EQ(object->GetComponent<engine::Button>()->interactable, !locked);
    EXPECT_EQ(harness.IsShown(entry + "/lock status"), locked);
    EXPECT_EQ(harness.IsShown(entry + "/watch Ad"), locked);
    EXPECT_EQ(harness.IsShown(entry + "/watch Ad/WatchAd"), locked);
  }

  GameHarness harness;
  // Declared after the harness, so it is destroyed first. It collects over a whole test, which is
  // why the tests clear it just before the step whose messages they count.
  engine::ScopedLogCapture log;
};

TEST_F(Dunrik_ModeSelectionTest, ANewGameListsTheModesInOrderWithTheLockedOnesMarked) {
  for (ShowType style : kStyles) {
    SCOPED_TRACE(StyleName(style));
    NewGame();
    OpenAndStart(style);
    // Both panels are checked in both passes, so the style that is not selected must be hidden and
    // not merely unused.
    EXPECT_EQ(harness.IsShown("Canvas/ListPanel"), style == ShowType::list);
    EXPECT_EQ(harness.IsShown("Canvas/SinglePanel"), style == ShowType::single);
    engine::SceneObject* container = Container(style);
    // An ASSERT, because the loop below reads children 0 to 2 and must not run on a shorter panel.
    ASSERT_EQ(container->ChildCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(container->Child(i)->Name(), kModes[i]) << "entry " << i;
      EXPECT_TRUE(container->Child(i)->ActiveInHierarchy());
      EXPECT_EQ(harness.TextAt(EntryPath(style, kModes[i]) + "/Name"), kModes[i]);
    }
    ExpectLocked(style, "Endless", true);
    ExpectLocked(style, "Simulator", true);
    ExpectLocked(style, "Default", false);
    const std::string endless = EntryPath(style, "Endless");
    // The click is refused with this message instead of the empty string, so pressing a locked
    // mode starts nothing.
    EXPECT_EQ(Click(endless), "'" + endless + "' is not interactable");
    EXPECT_EQ(Screen().modesData, Dunrik_ModeManager::Instance()->modesData)
        << "the manager's very list, not a copy";
  }
}

TEST_F(Dunrik_ModeSelectionTest, WithoutNamesTheTextsAreHiddenAndTheEntriesStillNamedAfterModes) {
  for (ShowType style : kStyles) {
    SCOPED_TRACE(StyleName(style));
    NewGame();
    Open(style);
    // Set before the frame, so that the first build already hides the texts.
    Screen().showName = false;
    harness.Game().Frame();
    for (const char* mode : kModes) {
      const std::string entry = EntryPath(style, mode);
      ASSERT_NE(harness.Engine().FindByPath(entry), nullptr) << mode;
      EXPECT_TRUE(harness.IsShown(entry));
      EXPECT_FALSE(harness.IsShown(entry + "/Name"));
    }
    // The rebuild has to find a text object that is now inactive, which a search among active
    // objects alone would miss.
    Screen().ReloadUI();
    EXPECT_FALSE(harness.IsShown(EntryPath(style, "Default") + "/Name"))
        << "a rebuild finds the hidden text again and keeps it hidden";
  }
}

TEST_F(Dunrik_ModeSelectionTest, AnUnlockedModeRedrawnByReloadUIStartsOneLoadPerTap) {
  for (ShowType style : kStyles) {
    SCOPED_TRACE(StyleName(style));
    NewGame();
    OpenAndStart(style);
    Screen().UnlockMode("Endless");
    Screen().ReloadUI();
    // The second rebuild shows what piles up: leftover entries would raise the child count above
    // 3, and actions added twice would double the request and the click sound counted below.
    Screen().ReloadUI();
    EXPECT_EQ(harness.SaveFile()["modesData"][1]["locked"], false) << "saved";
    EXPECT_EQ(Container(style)->ChildCount(), 3u) << "exactly one entry per mode";
    ExpectLocked(style, "Endless", false);
    ExpectLocked(style, "Simulator", true);

    log.Clear();
    // The click starts the load, but the scene stays for three seconds of real time, so the screen
    // can still be used after the loop.
    ASSERT_EQ(Click(EntryPath(style, "Endless")), "");
    EXPECT_EQ(log.Count(LogLevel::Info, "Init Ad:---- Loading Screen"), 1);
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_EQ(GameManager::Instance().CurrentMode, "Endless");
  }
  log.Clear();
  // "Rally" is not among the defined modes, so the call must report an error and not fail
  // silently.
  Screen().UnlockMode("Rally");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Mode not found"));
}

TEST_F(Dunrik_ModeSelectionTest, AVideoWatchedFromALockedModesBadgeUnlocksThatModeAlone) {
  for (ShowType style : kStyles) {
    SCOPED_TRACE(StyleName(style));
    NewGame();
    OpenAndStart(style);
    ads::AdsPackage& ads = ads::AdsPackage::Instance();  // the new run's
    for (int mode : {1, 2}) {
      SCOPED_TRACE(kModes[mode]);
      const std::string badge = EntryPath(style, kModes[mode]) + "/watch Ad/WatchAd";
      ASSERT_EQ(Click(badge), "");
      ASSERT_TRUE(ads.IsRewardedOnScreen()) << "no unlock without a video";
      // The argument tells whether the reward was earned. A skipped video must change neither the
      // entry nor the save file.
      ads.FinishRewarded(false);
      harness.Game().Frame();
      ExpectLocked(style, kModes[mode], true);
      EXPECT_EQ(harness.SaveFile()["modesData"][mode]["locked"], true) << "skipped: still locked";

      // The badge must work a second time after a skipped video, so the skip must not use it up.
      ASSERT_EQ(Click(badge), "");
      ads.FinishRewarded(true);
      harness.Game().Frame();
      EXPECT_EQ(harness.SaveFile()["modesData"][mode]["locked"], false);
      ExpectLocked(style, kModes[mode], false);
      EXPECT_EQ(harness.TextAt("Canvas/MessagePopup/Message"),
                std::string(kModes[mode]) + " mode is unlocked. Enjoy the ride!");
      EXPECT_TRUE(harness.IsShown("Canvas/MessagePopup"));
      // The popup is closed before the next pass clicks the other mode's badge.
      ASSERT_EQ(Click("Canvas/MessagePopup/Close"), "");
    }
    ExpectLocked(style, "Default", false);
    EXPECT_EQ(Container(style)->ChildCount(), 3u);
    // The unlocked entry must also start its own mode when pressed, which shows that the redraw
    // after the reward wired the button.
    ASSERT_EQ(Click(EntryPath(style, "Simulator")), "");
    EXPECT_EQ(GameManager::Instance().CurrentMode, "Simulator");
  }
}

TEST_F(Dunrik_ModeSelectionTest, ABadgeOnALockedModeUnlocksOnlyTheModeOfItsEntry) {
  // Every list entry's reward names the mode its entry shows.
  for (int mode : {1, 2}) {
    SCOPED_TRACE(kModes[mode]);
    // A new game for each mode, so that the other one is still locked when the reward arrives.
    NewGame();
    OpenAndStart(ShowType::list);
    ads::AdsPackage& ads = ads::AdsPackage::Instance();  // the new run's
    ASSERT_EQ(Click(EntryPath(ShowType::list, kModes[mode]) + "/watch Ad/WatchAd"), "");
    ads.FinishRewarded(true);
    harness.Game().Frame();
    for (int other : {1, 2}) {
      // With mode 1 rewarded, entry 1 must read false and entry 2 true; with mode 2 it is the
      // reverse.
      EXPECT_EQ(harness.SaveFile()["modesData"][other]["locked"], other != mode) << other;
    }
  }
}

TEST_F(Dunrik_ModeSelectionTest, ADynamicListHoldsOneCopyOfTheTemplatePerModeAfterEveryRebuild) {
  NewGame();
  Open(ShowType::list);
  // Switches the list from the authored entries to copies of a template, and has to be set before
  // the start builds them.
  Screen().dynamicList = true;
  harness.Game().Frame();
  // The pointer stays usable over the rebuilds because only the children are replaced, not the
  // container.
  engine::SceneObject* list = Container(ShowType::list);
  ASSERT_EQ(list->ChildCount(), 3u) << "the authored entries gave way to the copies";
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(list->Child(i)->Name(), kModes[i]) << "entry " << i;
  }
  Screen().UnlockMode("Endless");
  Screen().ReloadUI();
  // After two rebuilds there must still be three children. Copies added without removing the old
  // ones would make 6 and then 9.
  Screen().ReloadUI();
  ASSERT_EQ(list->ChildCount(), 3u);
  ExpectLocked(ShowType::list, "Endless", false);
  ExpectLocked(ShowType::list, "Simulator", true);
  ASSERT_EQ(Click(EntryPath(ShowType::list, "Endless")), "");
  EXPECT_EQ(ClickSounds(), 1) << "one tap, one set of actions";
  EXPECT_EQ(GameManager::Instance().CurrentMode, "Endless");
}

TEST_F(Dunrik_ModeSelectionTest, ATapRecordsTheModeThenLoadsTheNextSceneThreeRealSecondsLater) {
  struct Case {
    ShowType style;
    double timeScale;
  };
  // The second case freezes the game clock, so the load can only come if the three seconds are
  // real time.
  for (const Case& c : {Case{ShowType::list, 1.0}, Case{ShowType::single, 0.0}}) {
    SCOPED_TRACE(testing::Message() << StyleName(c.style) << " at time scale " << c.timeScale);
    NewGame();
    OpenAndStart(c.style);
    engine::SceneObject* loading = harness.Engine().FindByPath("Canvas/LoadingScreen");
    std::string modeWhenShown;
    // The probe notes the current mode at the moment the panel is shown, which a check after the
    // click could not tell apart from a mode recorded later. It writes to a local variable, which
    // must outlive the panel's calls.
    loading->AddComponent<Probe>().action = [&modeWhenShown](Probe&, const std::string& hook) {
      if (hook == "Show") {
        modeWhenShown = GameManager::Instance().CurrentMode;
      }
    };
    // The pass before may have left "Default" here, and the check would then hold without the
    // click recording anything.
    GameManager::Instance().CurrentMode = "none";
    // This comes after the start, which sets the time scale to 1.
    harness.Engine().Time().SetTimeScale(c.timeScale);
    log.Clear();

    ASSERT_EQ(Click(EntryPath(c.style, "Default")), "");
    EXPECT_EQ(modeWhenShown, "Default") << "recorded before the loading panel shows";
    EXPECT_TRUE(loading->ActiveInHierarchy());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Init Ad:---- Loading Screen")) << "at once";
    EXPECT_EQ(ads::AdsPackage::Instance().InterstitialsShown(), 1);
    EXPECT_EQ(ClickSounds(), 1);

    std::vector<float> fills;
    // Recording begins after the click, so index 0 is the first frame of the wait.
    RecordFillsEveryFrame(fills);
    for (int frames = 0;
         harness.Engine().ActiveSceneName() == "ModeSelection" && frames < 10 * kFramesPerSecond;
         ++frames) {
      harness.Game().Frame();
    }
    EXPECT_EQ(harness.Engine().ActiveSceneName(), "LevelSelection");
    const auto firstFill =
        std::find_if(fills.begin(), fills.end(), [](float fill) { return fill > 0.0f; });
    // Indexes 0 to 179 are the 180 frames of the wait and must read zero. The load starts in the
    // last of them, and index 180 is the first to show progress. If the bar did not move, the
    // search would return end() and the difference would be the number of recorded frames.
    EXPECT_EQ(firstFill - fills.begin(), 3 * kFramesPerSecond)
        << "the load starts in the frame 3 s of real time later; its first slice shows next frame";
    // Guards back() below, which is undefined on an empty vector.
    ASSERT_FALSE(fills.empty());
    // Sorted values mean that the bar does not move backwards at any frame.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_EQ(fills.back(), 1.0f) << "a load at 0.9 shows a full bar";
    // The probe's log is static and outlives the scene, so it is emptied for whichever test uses
    // it next.
    Probe::Log().clear();
  }
}

TEST_F(Dunrik_ModeSelectionTest, BackAndTheBackKeyLeaveAtOnceAlsoWhileLoading) {
  struct Case {
    bool key;
    bool loading;
  };
  for (const Case& c :
       {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message()
                 << (c.key ? "key" : "control") << (c.loading ? " while loading" : ""));
    NewGame();
    OpenAndStart(ShowType::list);
    if (c.loading) {
      ASSERT_EQ(Click(EntryPath(ShowType::list, "Default")), "");
      // One second is well inside the three second delay, so the player leaves while the routine
      // is still waiting.
      harness.Game().Wait(1.0);
      ASSERT_TRUE(harness.IsShown("Canvas/LoadingScreen"));
    }
    log.Clear();
    if (c.key) {
      harness.Engine().Input().SetKey(engine::Key::Back, true);
      harness.Game().Frame();
      // The key is released before the menu runs on, because there the same key opens the exit
      // dialog.
      harness.Engine().Input().SetKey(engine::Key::Back, false);
    } else {
      ASSERT_EQ(Click("Canvas/Back"), "");
    }
    EXPECT_EQ(harness.Engine().ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Init Ad:---- Loading Screen"));
    // About two seconds of the delay were left, so a routine that had survived the scene would
    // have loaded the level selection within these four.
    harness.Game().Wait(4.0);
    EXPECT_EQ(harness.Engine().ActiveSceneName(), "MainMenu") << "the loading routine ended";
  }
}

TEST_F(Dunrik_ModeSelectionTest, MissingEntriesOrModesWireNoButton) {
  Open(ShowType::single);
  engine::SceneObject* panel = harness.Engine().FindByPath("Canvas/SinglePanel");
  // The paths are kept as strings, so they can be used for lookups whatever happens to the objects
  // at the start.
  const std::string first = panel->Child(0)->Path();
  const std::string second = panel->Child(1)->Path();
  // Leaves two slots for three modes, before the start has compared the numbers.
  harness.Engine().Remove(*panel->Child(2));
  GameManager::Instance().CurrentMode = "none";
  harness.Game().Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Modes items are less than Defined Modes in Gameplay"));
  EXPECT_TRUE(harness.IsShown(first)) << "the slots that exist are shown";
  EXPECT_TRUE(harness.IsShown(second + "/lock status")) << "and get their lock states";
  EXPECT_EQ(Click(second), "'" + second + "' is not interactable");
  // The first slot is open and accepts the press, so the empty answer is right; the checks below
  // show that the press has no effect.
  EXPECT_EQ(Click(first), "");
  EXPECT_EQ(GameManager::Instance().CurrentMode, "none") << "no button is wired";
  EXPECT_EQ(ClickSounds(), 0);
  EXPECT_FALSE(harness.IsShown("Canvas/LoadingScreen"));

  NewGame();
  Open(ShowType::list);
  // Runs the start-up ahead of the screen's own start, so the manager's list exists and can be
  // emptied before the screen reads it.
  GameManager::Instance().InitializeGame(harness.Engine());
  Dunrik_ModeManager::Instance()->modesData->clear();
  log.Clear();
  harness.Game().Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Modes Data not defined"));
  engine::SceneObject* list = Container(ShowType::list);
  for (std::size_t i = 0; i < list->ChildCount(); ++i) {
    EXPECT_FALSE(list->Child(i)->ActiveInHierarchy()) << "no entry is shown";
  }
}

TEST_F(Dunrik_ModeSelectionTest, OpeningTheScreenReevaluatesTheModeConditions) {
  OpenAndStart(ShowType::list);
  ExpectLocked(ShowType::list, "Endless", true);
  Dunrik_ModeManager::Instance()->UpdateUnlockLevels("Default", 6);  // levels 1 to 5 won
  log.Clear();
  // Loads the scene again in the same run, so the manager still holds the new level count when the
  // screen's start evaluates the conditions.
  harness.Engine().LoadScene("ModeSelection");
  harness.Game().Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "New Mode Unlocked  Endless"));
  ExpectLocked(ShowType::list, "Endless", false);
  ExpectLocked(ShowType::list, "Simulator", true);
  EXPECT_EQ(harness.SaveFile()["modesData"][1]["locked"], false);
}

TEST_F(Dunrik_ModeSelectionTest, StartShowsAnEmptyBarAndARunningClock) {
  Open(ShowType::list);
  // The panel, bar, clock and sound all begin in the wrong state, as if left over from elsewhere,
  // so each check needs the start to have set its value.
  harness.Engine().FindByPath("Canvas/LoadingScreen")->SetActive(true);
  Bar().SetFillAmount(0.7f);
  harness.Engine().Time().SetTimeScale(0.0);
  harness.Engine().Audio().SetPaused(true);
  harness.Game().Frame();
  EXPECT_FALSE(harness.IsShown("Canvas/LoadingScreen"));
  EXPECT_EQ(Fill(), 0.0f);
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 1.0);
  EXPECT_FALSE(harness.Engine().Audio().IsPaused());
}

TEST_F(Dunrik_ModeSelectionTest, RewardActionsAndControlsCanCallTheScreen) {
  struct Case {
    const char* operation;
    engine::ArgKind arg;
  };
  const Case cases[] = {{"BackBtn", engine::ArgKind::None},
                        {"UnlockMode", engine::ArgKind::String},
                        {"ReloadUI", engine::ArgKind::None},
                        {"PlayMode", engine::ArgKind::String},
                        {"ShowAds", engine::ArgKind::String}};
  // Callers reach these operations by name through the type's table, so a renamed operation or a
  // changed argument kind would break them only when the game runs. This loop finds it here.
  for (const Case& c : cases) {
    const engine::ComponentOperation* op =
        Dunrik_ModeSelection::StaticType().FindOperation(c.operation);
    ASSERT_NE(op, nullptr) << c.operation;
    EXPECT_EQ(op->arg, c.arg) << c.operation;
  }
  // A rewarded video's after-reward actions, as they reach the screen through the table.
  OpenAndStart(ShowType::list);
  const engine::ComponentType& type = Dunrik_ModeSelection::StaticType();
  type.FindOperation("UnlockMode")->invoke(Screen(), std::string("Endless"));
  // The unlock is followed by a redraw, as ExpectLocked reads the entry's button and marks and not
  // the mode data. An operation without an argument gets an empty value.
  type.FindOperation("ReloadUI")->invoke(Screen(), {});
  ExpectLocked(ShowType::list, "Endless", false);
  log.Clear();
  type.FindOperation("ShowAds")->invoke(Screen(), std::string("Loading Screen"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Init Ad:---- Loading Screen"));
}

}  // namespace
