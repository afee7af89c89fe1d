// The game in a window at the display's pace: the game's clock follows real time, a script's
// frames and waits take as long as they show, screenshots are what the window shows, real key
// events go through the window's queue, and closing the window ends the run.
#include "app/WindowRun.h"

#include <SDL.h>
#include <stb_image.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "app/Script.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "tests/fixtures/ScreenshotPicture.h"
#include "tests/fixtures/WindowFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

class WindowRunTest : public WindowFixture {
 protected:
  int RunScript(const std::string& lines) {
    std::istringstream script(lines);
    return ScriptRunner(Window(), out_).Run(script);
  }

  double GameRealSeconds() { return Game().Clock().Now().value; }

  std::ostringstream out_;
};

TEST_F(WindowRunTest, FramesAreShownAtTheDisplaysPaceAndTheClockFollowsRealTime) {
  const Clock::time_point start = Clock::now();
  Window().Frame();
  const auto frameCount = Engine().Time().FrameCount();
  const double clockBefore = GameRealSeconds();
  Window().Frames(30);
  const double elapsed = SecondsSince(start);
  EXPECT_EQ(Engine().Time().FrameCount(), frameCount + 30);
  EXPECT_GT(elapsed, 0.45) << "30 frames at 60 Hz take half a second, not as long as drawing";
  const double advanced = GameRealSeconds() - clockBefore;
  EXPECT_GT(advanced, 0.45) << "the clock follows real time";
  EXPECT_LT(advanced, elapsed + 0.1);
}

TEST_F(WindowRunTest, AWaitRunsItsSecondsOfRealTime) {
  // A frame's clock moves by the time since the previous frame started, so the wall clock is
  // read before the frame the wait is measured from.
  const Clock::time_point start = Clock::now();
  Window().Frame();
  const double clockBefore = GameRealSeconds();
  Window().Wait(1.0);
  EXPECT_GT(SecondsSince(start), 0.95);
  const double waited = GameRealSeconds() - clockBefore;
  EXPECT_GT(waited, 0.98);
  EXPECT_LT(waited, 1.25) << "a busy machine may overshoot by a slow frame, no more";
}

TEST_F(WindowRunTest, AScreenshotSavesTheWindowsFrame) {
  const std::filesystem::path file = dir_.Home() / "shots" / "splash.png";
  ASSERT_EQ(RunScript("frames 2\nscreenshot " + file.string() + "\n"), 0);
  int width = 0;
  int height = 0;
  int channels = 0;
  ASSERT_EQ(stbi_info(file.c_str(), &width, &height, &channels), 1) << "a PNG file";
  EXPECT_EQ(width, 1280);
  EXPECT_EQ(height, 720);
  // Written a band of rows at a time: every row decodes, and the frame is no blank one.
  const ScreenshotPicture picture = LoadScreenshot(file);
  ASSERT_EQ(picture.height, 720);
  EXPECT_GT(BrightnessSpread(picture), 10.0);
}

TEST_F(WindowRunTest, AScreenshotThatCannotBeWrittenFailsTheScript) {
  struct Case {
    std::string command;
    int exitCode;
  };
  const std::string folder = (dir_.Home() / "file").string();
  std::ofstream(folder) << "a file, not a folder";
  for (const Case& c : {Case{"screenshot " + folder + "/shot.png", 1},
                        Case{"screenshot shot.jpg", 2}, Case{"screenshot", 2}}) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(RunScript(c.command + "\n"), c.exitCode);
  }
}

TEST_F(WindowRunTest, ClosingTheWindowQuitsTheGameAndEndsTheRun) {
  Window().Frames(2);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(RunScript("wait 60\nexpect-scene NoSuchScene\n"), 0)
      << "the wait ends with the window and the script with the game";
  EXPECT_TRUE(Engine().App().QuitRequested());
  EXPECT_FALSE(Window().Frame());
}

TEST_F(WindowRunTest, RealKeysGoThroughTheWindowsEventQueueWithTheModifiersHeld) {
  ASSERT_EQ(Relaunch("LevelSelection"), "");
  Window().Frames(2);
  EXPECT_EQ(RunScript("press Escape\nexpect-scene ModeSelection\n"), 0)
      << "the window's back key, in the frame the press ran";

  const auto fullscreen = [this] { return Engine().Settings().GetInt("WindowFullscreen", 0); };
  EXPECT_EQ(RunScript("key-event down Left Alt\npress Return\nkey-event up Left Alt\n"), 0);
  EXPECT_EQ(fullscreen(), 1) << "Alt+Enter";
  EXPECT_EQ(RunScript("press Return\n"), 0);
  EXPECT_EQ(fullscreen(), 1) << "Enter alone, with Alt let go";
  EXPECT_EQ(RunScript("press F11\n"), 0);
  EXPECT_EQ(fullscreen(), 0);

  for (const char* bad : {"press Nothing\n", "press\n", "key-event sideways Escape\n"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(RunScript(bad), 2);
  }
}

TEST_F(WindowRunTest, RealClicksLandOnWhatIsDrawnWhereTheObjectLies) {
  ASSERT_EQ(Relaunch("LevelSelection"), "");
  Window().Frames(2);
  ads::AdsPackage& ads = ads::AdsPackage::Instance();
  ads.Initialize();
  ads.SetInterstitialReady(true);
  ads.ShowInterstitial();
  ASSERT_TRUE(ads.IsInterstitialOnScreen());
  EXPECT_EQ(RunScript("mouse Canvas/Back\nexpect-scene LevelSelection\n"), 0)
      << "the advertisement over the screen takes the click";
  EXPECT_EQ(RunScript("mouse-close-ad\n"), 0);
  EXPECT_TRUE(ads.IsInterstitialOnScreen()) << "its close control does not work yet";
  Window().Wait(ads::AdsPackage::kInterstitialCountdown.value + 0.1);
  EXPECT_EQ(RunScript("mouse-close-ad\n"), 0);
  EXPECT_FALSE(ads.IsInterstitialOnScreen());
  EXPECT_EQ(RunScript("mouse-close-ad\n"), 1) << "none is on screen";

  engine::SceneObject& popup = *Engine().FindByPath("Canvas/MessagePopup");
  popup.SetActive(true);
  Window().Frames(30);
  EXPECT_EQ(RunScript("mouse Canvas/Back\nexpect-scene LevelSelection\n"), 0)
      << "the dialog over the control takes the click";
  EXPECT_EQ(RunScript("mouse Canvas/MessagePopup/Close\n"), 0);
  EXPECT_FALSE(popup.ActiveSelf());
  EXPECT_EQ(RunScript("mouse Canvas/MessagePopup/Close\n"), 1) << "hidden, so not on screen";
  EXPECT_EQ(RunScript("mouse Canvas/Back\nexpect-scene ModeSelection\n"), 0);
  struct Case {
    const char* script;
    int exitCode;
  };
  for (const Case& c :
       {Case{"mouse Canvas/Nothing\n", 1}, Case{"mouse\n", 2}, Case{"mouse-close-ad now\n", 2}}) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(RunScript(c.script), c.exitCode);
  }
}

// Frames among the next count that were drawn.
// The frames drawn for what the game shows, and apart from them those drawn because the desktop
// lost the window's picture: the suites share one display with no window manager, so another
// suite's window closing over this one uncovers it at any time.
struct Drawn {
  int shown = 0;
  int exposed = 0;
};

Drawn DrawnFrames(WindowRun& window, int count) {
  Drawn drawn;
  for (int i = 0; i < count && window.Frame(); ++i) {
    const auto& present = window.LastFrame().present;
    if (present.exposed) {
      ++drawn.exposed;
    } else if (present.drawn) {
      ++drawn.shown;
    }
  }
  return drawn;
}

TEST_F(WindowRunTest, AStillScreenIsDrawnOnlyWhenSomethingOnItChanges) {
  // A new player's first screen: the advertising consent, waiting for an answer.
  Window().Frames(30);
  ASSERT_NE(Engine().FindByPath("Canvas/ConsentPanel/Accept"), nullptr);
  EXPECT_EQ(DrawnFrames(Window(), 20).shown, 0) << "nothing moves, so the frame on screen stays";

  engine::SceneObject* heading = Engine().FindByPath("Canvas/ConsentPanel/Heading");
  ASSERT_NE(heading, nullptr);
  heading->GetComponent<engine::Text>()->SetText("Another heading");
  EXPECT_EQ(DrawnFrames(Window(), 20).shown, 1) << "a changed text is drawn once";
  const std::filesystem::path file = dir_.Home() / "still.png";
  ASSERT_EQ(RunScript("screenshot " + file.string() + "\n"), 0);
  EXPECT_TRUE(Window().LastFrame().present.drawn) << "a screenshot is of a frame drawn anew";
  EXPECT_TRUE(std::filesystem::exists(file));

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&exposed);
  const Drawn uncovered = DrawnFrames(Window(), 20);
  EXPECT_GE(uncovered.exposed, 1) << "the desktop lost what the window showed";
  EXPECT_EQ(uncovered.shown, 0);

  ASSERT_EQ(Relaunch("PlayerSelection"), "");
  Window().Frames(30);
  const Drawn garage = DrawnFrames(Window(), 20);
  EXPECT_EQ(garage.shown + garage.exposed, 20) << "the garage's 3D world is drawn every frame";
}

TEST_F(WindowRunTest, PlayEndsWhenTheGameQuits) {
  Window().Frame();
  Engine().App().Quit();
  EXPECT_EQ(Window().Play(), 0);
}

}  // namespace
