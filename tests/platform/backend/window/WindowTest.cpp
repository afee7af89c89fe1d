// The game's window: fullscreen on F11 and Alt+Enter, filling the display with the frame and
// giving the windowed size back when left, and the size and fullscreen the player left it in
// come back at the next launch, fitted to the display.
#include "platform/backend/window/Window.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "platform/engine/SettingsStore.h"
#include "tests/fixtures/ScreenshotPicture.h"
#include "tests/fixtures/WindowFixture.h"

namespace {

using backend::Window;

// Runs the game's window through key events, resizes and relaunches, and compares what SDL
// reports, or what a screenshot shows, with what the player should see. The helpers ask SDL for
// the window whose GL context is current, so no test keeps a window pointer that a relaunch would
// leave stale. A pushed key only waits in SDL's event queue until a frame is run, which is why
// frames come between a push and its check. Settings carry the state from one launch to the next,
// and a test can also write them itself before opening the window.
SDL_Window* GameWindow() {
  return SDL_GL_GetCurrentWindow();
}

// SDL's desktop fullscreen flag contains the plain fullscreen bit, so this one test is true for
// both kinds of fullscreen.
bool IsFullscreen() {
  return (SDL_GetWindowFlags(GameWindow()) & SDL_WINDOW_FULLSCREEN) != 0;
}

std::pair<int, int> WindowSize() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(GameWindow(), &width, &height);
  return {width, height};
}

void PushKey(SDL_Keycode key, Uint16 modifiers) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  // Pushing an event does not change SDL's own modifier state, so Alt reaches the window only
  // through this field.
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

class WindowTest : public WindowFixture {
 protected:
  // Writes the settings a previous run would have left, with no window open.
  void Remembered(int width, int height, int fullscreen) {
    // The fixture's window is closed first, and the game that writes the settings is a local that
    // is gone on return, so the test has to call Open before it looks at a window.
    Close();
    HeadlessGame previous(MD_ASSETS_DIR);
    engine::SettingsStore& settings = previous.Engine().Settings();
    settings.SetInt("WindowWidth", width);
    settings.SetInt("WindowHeight", height);
    settings.SetInt("WindowFullscreen", fullscreen);
  }
};

TEST_F(WindowTest, AFirstLaunchOpensAt1280By720) {
  EXPECT_EQ(WindowSize(), std::pair(Window::kDefaultWidth, Window::kDefaultHeight));
  EXPECT_FALSE(IsFullscreen());
}

TEST_F(WindowTest, F11AndAltEnterToggleFullscreenAndTheNextLaunchKeepsIt) {
  PushKey(SDLK_F11, KMOD_NONE);
  Window().Frame();
  EXPECT_TRUE(IsFullscreen());
  EXPECT_EQ(Engine().Settings().GetInt("WindowFullscreen"), 1) << "kept at once";
  ASSERT_EQ(Relaunch(), "");
  EXPECT_TRUE(IsFullscreen()) << "the next launch opens fullscreen";

  // The window has just been relaunched in fullscreen, so the same toggle now has to leave it.
  PushKey(SDLK_RETURN, KMOD_LALT);
  Window().Frame();
  EXPECT_FALSE(IsFullscreen());
  ASSERT_EQ(Relaunch(), "");
  EXPECT_FALSE(IsFullscreen());
}

TEST_F(WindowTest, FullscreenFromASmallerWindowFillsTheDisplayAndLeavingItRestoresTheSize) {
  Remembered(960, 540, 0);
  ASSERT_EQ(Open("MainMenu"), "");
  SDL_Rect display;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
  // On a display no wider than 960 the windowed and fullscreen widths could not be told apart, and
  // the checks below would prove little.
  ASSERT_LT(960, display.w) << "the display is larger than the window";
  const std::filesystem::path shot = dir_.Home() / "shot.png";
  // Each corner of the frame on screen is drawn: a part the window does not have reads black.
  const auto drawnToTheCorners = [&](int width, int height) {
    EXPECT_EQ(Window().Screenshot(shot.string()), "");
    const ScreenshotPicture picture = LoadScreenshot(shot);
    EXPECT_FALSE(picture.rgb.empty());
    const int w = picture.width;
    const int h = picture.height;
    const auto lit = [&picture](int x, int y) {
      const unsigned char* p = picture.At(x, y);
      // The three channels are summed, so a dark grey of 14, 14, 14 gives 42 and counts as drawn,
      // while 13, 13, 13 gives 39 and does not.
      return p[0] + p[1] + p[2] > 40;
    };
    bool drawn = !picture.rgb.empty() && w == width && h == height;
    for (const auto& [x, y] :
         {std::pair{4, 4}, std::pair{w - 4, 4}, std::pair{4, h - 4}, std::pair{w - 4, h - 4}}) {
      // The && stops at the first failure, so no pixel is looked up in an empty picture or in one
      // of the wrong size. At 960 by 540 the four points are (4, 4), (956, 4), (4, 536) and (956,
      // 536).
      drawn = drawn && lit(x, y);
    }
    return drawn;
  };
  Window().Frames(3);
  EXPECT_TRUE(drawnToTheCorners(960, 540));

  PushKey(SDLK_F11, KMOD_NONE);
  Window().Frames(3);
  EXPECT_EQ(WindowSize(), std::pair(display.w, display.h));
  EXPECT_TRUE(drawnToTheCorners(display.w, display.h)) << "the frame fills the display";

  PushKey(SDLK_F11, KMOD_NONE);
  Window().Frames(3);
  EXPECT_EQ(WindowSize(), std::pair(960, 540)) << "the windowed size is back";
  EXPECT_TRUE(drawnToTheCorners(960, 540));
  ASSERT_EQ(Relaunch(), "");
  EXPECT_EQ(WindowSize(), std::pair(960, 540)) << "and kept for the next launch";
}

TEST_F(WindowTest, EnterWithoutAltIsNoFullscreenKey) {
  PushKey(SDLK_RETURN, KMOD_NONE);
  Window().Frame();
  EXPECT_FALSE(IsFullscreen());
}

TEST_F(WindowTest, TheSizeThePlayerLeftComesBack) {
  SDL_SetWindowSize(GameWindow(), 900, 600);
  // A window manager may apply a resize some time after the call, so frames are run until the new
  // size shows, 30 at the most.
  for (int i = 0; i < 30 && WindowSize() != std::pair(900, 600); ++i) {
    Window().Frame();
  }
  Window().Frames(2);
  ASSERT_EQ(Relaunch(), "");
  EXPECT_EQ(WindowSize(), std::pair(900, 600));
}

TEST_F(WindowTest, ARememberedSizeIsFittedToTheDisplay) {
  SDL_Rect usable;
  // Usable bounds leave out what the desktop keeps for itself, such as a taskbar or dock, so the
  // expected size can be smaller than the whole display.
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  struct Case {
    int width;
    int height;
    std::pair<int, int> opened;
  };
  // The first case is too large both ways and the second too small both ways, so width and height
  // are each checked at both limits.
  for (const Case& c : {Case{20000, 9000, {usable.w, usable.h}},
                        Case{100, 50, {Window::kMinWidth, Window::kMinHeight}}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Remembered(c.width, c.height, 0);
    ASSERT_EQ(Open(), "");
    EXPECT_EQ(WindowSize(), c.opened);
  }
}

}  // namespace
