// The UI drawn and pressed as a player sees it: the shipped menus rendered off screen and read
// back pixel by pixel, pointer presses at the places drawn, gamepad and keyboard navigation, and
// the house advertisements taking the screen. Needs a display with OpenGL 3.3 (skipped without,
// unless MD_REQUIRE_DISPLAY is set).
#include "platform/backend/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/ads/AdsPackage.h"
#include "platform/backend/window/OffscreenSurface.h"
#include "platform/engine/AppearAnimation.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "tests/fixtures/GameHarness.h"
#include "tests/fixtures/OffscreenDisplay.h"

namespace backend {
namespace {

// At this size the scale is 1, so a reference unit is a pixel and the two differ only in the
// direction of y.
constexpr FrameSize kSize{1280, 720};

// Channels are held as int rather than bytes, so differences can go below zero without wrapping.
// Sum, up to 765, serves as brightness; Spread tells colour from grey, 217 for the Play orange and
// 0 for a pure grey.
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  int Sum() const { return r + g + b; }
  int Spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
};

// Compares channel by channel with the tolerance included, so a large error in one channel is not
// evened out by the others.
bool Near(const Rgb& a, const Rgb& b, int tolerance = 10) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

// Lets a failed check print the colour it found.
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Runs the game without a window of its own and draws its UI into an offscreen surface. A test
// starts a scene, draws, and then reads pixels or presses; drawing does not run game frames, so
// game time passes where a test asks for it.
class UiRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The surface comes first because the renderer needs its OpenGL context to initialise.
    OpenOffscreenOrSkip(surface, kSize);
    // A skip or fatal failure inside the helper returns from the helper alone, so SetUp has to
    // stop by itself before using the surface.
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    std::string error;
    ASSERT_TRUE(ui.Init(Engine(), error)) << error;
  }

  engine::Engine& Engine() { return harness.Engine(); }
  // Two frames let the scene come up before anything is looked for in it.
  void Start(const char* scene) {
    harness.Game().Start(scene);
    harness.Game().Frames(2);
  }
  // One drawn frame; the pixels it left are read back.
  void Draw(double realSeconds = 1.0 / 60.0) {
    // Starts from black, so a pixel the UI does not paint cannot keep the colour of an earlier
    // draw.
    surface.Clear(0.0f, 0.0f, 0.0f);
    ui.Render(Engine(), kSize, realSeconds);
    pixels = surface.ReadPixels();
  }
  // Four bytes to a pixel, rows from the top: (20, 400) starts at (400 * 1280 + 20) * 4 = 2048080.
  // Fractions are cut off. Draw must have run first, and the pixel must lie within the window.
  Rgb At(glm::vec2 pixel) const {
    const std::size_t i =
        (static_cast<std::size_t>(pixel.y) * kSize.width + static_cast<std::size_t>(pixel.x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // The object's rectangle in pixels, origin top left: {left, top, right, bottom}.
  glm::vec4 PixelRect(std::string_view path) {
    const engine::SceneObject* object = Engine().FindByPath(path);
    // An ASSERT cannot be used in a function that returns a value, so a missing object is recorded
    // here and an empty rectangle returned to let the test go on.
    EXPECT_NE(object, nullptr) << path;
    if (object == nullptr) {
      return {};
    }
    const engine::UiRect rect = engine::ScreenRectOf(*object, {1280.0f, 720.0f});
    // Turns y over, so the reference maximum becomes the top: 250 to 350 upwards is 370 to 470
    // downwards.
    return {rect.min.x, 720.0f - rect.max.y, rect.max.x, 720.0f - rect.min.y};
  }
  glm::vec2 CentreOf(std::string_view path) {
    const glm::vec4 r = PixelRect(path);
    return {(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f};
  }
  // Down and up at one place with no game frame between them, so what a button does at once can be
  // checked right after.
  void ClickAt(glm::vec2 pixel) {
    ui.PointerDown(Engine(), pixel.x, pixel.y);
    ui.PointerUp(Engine(), pixel.x, pixel.y);
  }
  bool Shown(std::string_view path) { return harness.IsShown(path); }
  // A plain image (with an optional picture) on the main menu's canvas, 200 wide and 100 high,
  // its centre at the given reference point.
  engine::SceneObject& AddImage(glm::vec2 centre, engine::Color color, std::string sprite = {}) {
    // Added last under the canvas, so the probe is drawn over its earlier siblings. A centre of
    // (300, 300) shows at pixel (300, 420), covering 200 to 400 across and 370 to 470 down.
    engine::SceneObject& object = Engine().CreateObject("Probe", Engine().FindByPath("Canvas"));
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    rect.anchoredPosition = centre;
    rect.sizeDelta = {200.0f, 100.0f};
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return object;
  }

  // Members are destroyed from the last to the first, so the renderer goes while its surface and
  // the game still exist.
  GameHarness harness;
  OffscreenSurface surface;
  UiRenderer ui;
  // What the last Draw read back; empty before the first.
  std::vector<std::uint8_t> pixels;
};

const Rgb kPlayOrange{250, 140, 33};
const Rgb kMenuBackground{15, 26, 56};

TEST_F(UiRendererTest, TheMainMenuShowsItsButtonsPicturesAndTexts) {
  Start("MainMenu");
  Draw();
  const glm::vec4 play = PixelRect("Canvas/Play");
  // Probes 20 pixels in from the button's left edge, where its plain colour shows beside the
  // label.
  EXPECT_TRUE(Near(At({play.x + 20, (play.y + play.w) * 0.5f}), kPlayOrange))
      << At({play.x + 20, (play.y + play.w) * 0.5f});
  EXPECT_TRUE(Near(At({20, 400}), kMenuBackground)) << At({20, 400});
  const Rgb coin = At(CentreOf("Canvas/CoinBalance/Icon") + glm::vec2(-8, 4));
  EXPECT_TRUE(coin.r > 200 && coin.g > 120 && coin.b < 120) << "the coin picture: " << coin;
  int white = 0;
  for (float x = play.x; x < play.z; x += 1.0f) {
    // Near white out of 765. The button's orange adds up to 423, so it is not counted and only
    // letters are.
    white += At({x, (play.y + play.w) * 0.5f}).Sum() > 720 ? 1 : 0;
  }
  EXPECT_GT(white, 10) << "the Play label is written across the button";
}

// The last two cases each get half of a click right: one starts on Play and ends on another
// button, the other ends on Play but starts elsewhere. Neither may press anything.
TEST_F(UiRendererTest, APressGoesToTheButtonUnderThePointerWhenItStartsAndEndsThere) {
  struct Case {
    const char* down;
    const char* up;
    const char* scene;
  };
  for (const Case& c : {Case{"Canvas/Play", "Canvas/Play", "ModeSelection"},
                        Case{"Canvas/Play", "Canvas/Garage", "MainMenu"},
                        Case{"Canvas/CoinBalance", "Canvas/Play", "MainMenu"}}) {
    SCOPED_TRACE(std::string(c.down) + " to " + c.up);
    // Starts the menu again for each case, since the first one leaves for another scene.
    Start("MainMenu");
    Draw();
    // Both places are looked up before the press, because a press may change the scene they are
    // looked up in.
    const glm::vec2 down = CentreOf(c.down);
    const glm::vec2 up = CentreOf(c.up);
    ui.PointerDown(Engine(), down.x, down.y);
    ui.PointerMoved(Engine(), up.x, up.y);
    ui.PointerUp(Engine(), up.x, up.y);
    harness.Game().Frames(2);
    EXPECT_EQ(Engine().ActiveSceneName(), c.scene);
    EXPECT_FALSE(Shown("Canvas/LoadingScreen")) << "nor did the garage start loading";
  }
}

TEST_F(UiRendererTest, AFullScreenPanelTakesThePointerFromEverythingBeneath) {
  Start("MainMenu");
  ClickAt(CentreOf("Canvas/Exit"));
  ASSERT_TRUE(Shown("Canvas/ExitDialogue"));
  // Help and Play are still in the scene under the dialogue, so their places can be found and
  // pressed; the dialogue has to swallow both.
  ClickAt(CentreOf("Canvas/Help"));
  ClickAt(CentreOf("Canvas/Play"));
  // Gives a scene wrongly started by the press time to become the active one.
  harness.Game().Frames(2);
  EXPECT_FALSE(Shown("Canvas/HelpScreen"));
  EXPECT_EQ(Engine().ActiveSceneName(), "MainMenu");
  // The dialogue's own button still answers, so the panel blocks what is beneath it and not what
  // is on it.
  ClickAt(CentreOf("Canvas/ExitDialogue/No"));
  EXPECT_FALSE(Shown("Canvas/ExitDialogue"));
}

// One pixel is followed through the states in the order a player causes them: hovered, held, held
// with the pointer away, released elsewhere and finally disabled.
TEST_F(UiRendererTest, ButtonsLookBrighterHoveredDarkerPressedAndGreyWhenNotInteractable) {
  Start("MainMenu");
  const glm::vec4 play = PixelRect("Canvas/Play");
  const glm::vec2 probe{play.x + 20, (play.y + play.w) * 0.5f};
  Draw();
  const Rgb normal = At(probe);
  ui.PointerMoved(Engine(), probe.x, probe.y);
  Draw();
  const Rgb hovered = At(probe);
  ui.PointerDown(Engine(), probe.x, probe.y);
  Draw();
  const Rgb pressed = At(probe);
  ui.PointerMoved(Engine(), 20, 400);
  Draw();
  const Rgb draggedOff = At(probe);
  // Released off the button, so this is no click; the scene check at the end relies on it.
  ui.PointerUp(Engine(), 20, 400);
  // The pointer is away by now, so the grey is not mixed with the hovered look.
  Engine().FindByPath("Canvas/Play")->GetComponent<engine::Button>()->SetInteractable(false);
  Draw();
  const Rgb disabled = At(probe);

  // With the Play orange at a sum of 423, hovered must exceed 443, pressed stay below 383, and the
  // greyed spread fall below half of 217.
  EXPECT_GT(hovered.Sum(), normal.Sum() + 20) << hovered << " over " << normal;
  EXPECT_LT(pressed.Sum(), normal.Sum() - 40) << pressed << " over " << normal;
  EXPECT_TRUE(Near(draggedOff, normal)) << "held but the pointer left: " << draggedOff;
  EXPECT_LT(disabled.Spread(), normal.Spread() / 2) << "greyed: " << disabled;
  EXPECT_EQ(Engine().ActiveSceneName(), "MainMenu");
}

TEST_F(UiRendererTest, AFillAmountFillsTheImageFromTheLeft) {
  Start("MainMenu");
  // Shown directly instead of by loading a scene, so the fill stays where the test puts it.
  Engine().FindByPath("Canvas/LoadingScreen")->SetActive(true);
  Engine()
      .FindByPath("Canvas/LoadingScreen/FillBar")
      ->GetComponent<engine::Image>()
      ->SetFillAmount(0.5f);
  Draw();
  const glm::vec4 bar = PixelRect("Canvas/LoadingScreen/FillBar");
  const float middle = (bar.y + bar.w) * 0.5f;
  const float width = bar.z - bar.x;
  // Half filled, the bar must have its colour a quarter of the way along and its back at three
  // quarters. A fill from the right would swap the two.
  EXPECT_TRUE(Near(At({bar.x + width * 0.25f, middle}), kPlayOrange))
      << At({bar.x + width * 0.25f, middle});
  EXPECT_TRUE(Near(At({bar.x + width * 0.75f, middle}), kMenuBackground, 16))
      << "the bar's back shows on the right: " << At({bar.x + width * 0.75f, middle});
}

// Drawing and pressing have to agree on the animated rectangle, so each stage is checked with a
// pixel and a click.
TEST_F(UiRendererTest, AnAppearingObjectGrowsAboutItsCentreAndIsPressedOnlyOnceItShows) {
  Start("MainMenu");
  engine::SceneObject& probe = AddImage({300.0f, 300.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
  // The press renames the object, so its name tells afterwards whether the press arrived.
  probe.AddComponent<engine::Button>().onClick.AddAction([&] { probe.SetName("Pressed"); });
  auto& appear = probe.AddComponent<engine::AppearAnimation>();
  appear.startDelay = 1.0f;
  appear.duration = 1.0f;
  appear.Rebuild();
  // Reference (300, 300) from the bottom is 720 - 300 = 420 pixels from the top.
  const glm::vec2 centre{300.0f, 420.0f};
  Draw();
  EXPECT_FALSE(Near(At(centre), {255, 0, 0})) << "not drawn before its delay";
  ClickAt(centre);
  EXPECT_EQ(probe.Name(), "Probe") << "nor pressed";
  ui.PointerMoved(Engine(), 5.0f, 5.0f);  // hovered, it would look brighter
  // 8 frames into the growth the ease gives about half the size.
  harness.Game().Wait(1.0);
  harness.Game().Frames(8);
  ASSERT_NEAR(appear.Scale(), 0.52f, 0.05f);
  Draw();
  // At a scale of about 0.52 the 200x100 image reaches about 52 pixels sideways and 26 up and
  // down: (40, 20) is inside, while 70 is outside now but inside at full size.
  EXPECT_TRUE(Near(At(centre + glm::vec2(40, 20)), {255, 0, 0})) << At(centre + glm::vec2(40, 20));
  EXPECT_FALSE(Near(At(centre + glm::vec2(70, 0)), {255, 0, 0})) << "the edge moved in";
  EXPECT_FALSE(Near(At(centre - glm::vec2(70, 0)), {255, 0, 0})) << "from both sides";
  ClickAt(centre);
  EXPECT_EQ(probe.Name(), "Pressed");
}

TEST_F(UiRendererTest, AMissingPictureIsReportedOnceAndDrawnAsItsColour) {
  Start("MainMenu");
  AddImage({300.0f, 300.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, "textures/ui/no_such_picture.png");
  // Set up before the first Draw, which is when the picture is looked for and the message logged.
  engine::ScopedLogCapture log;
  Draw();
  // The second draw would log the message again if the failure were not remembered.
  Draw();
  EXPECT_EQ(log.Count(engine::LogLevel::Error,
                      "UI picture textures/ui/no_such_picture.png cannot be read (no such file); "
                      "it is drawn as its colour"),
            1);
  EXPECT_TRUE(Near(At({300.0f, 420.0f}), {0, 255, 0})) << At({300.0f, 420.0f});
}

// The place of the letters is measured as the mean x of the bright pixels, so the test does not
// depend on the exact shape of the font.
TEST_F(UiRendererTest, TextsSitWhereTheirAlignmentPutsThem) {
  Start("MainMenu");
  struct Case {
    engine::TextAlignment alignment;
    float low;  // the ink's centre, as a share of the rectangle's width
    float high;
  };
  for (const Case& c : {Case{engine::TextAlignment::Left, 0.0f, 0.3f},
                        Case{engine::TextAlignment::Center, 0.4f, 0.6f},
                        Case{engine::TextAlignment::Right, 0.7f, 1.0f}}) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    // A black ground behind the white text, so bright pixels within its rectangle belong to the
    // letters.
    engine::SceneObject& probe = AddImage({640.0f, 300.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
    auto& text = probe.AddComponent<engine::Text>();
    text.text = "Go";
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    text.alignment = c.alignment;
    Draw();
    double sum = 0.0;
    int count = 0;
    // The probe's rectangle in pixels: 640 - 100 to 640 + 100 across and 420 - 50 to 420 + 50
    // down.
    for (float y = 370; y < 470; y += 1.0f) {
      for (float x = 540; x < 740; x += 1.0f) {
        if (At({x, y}).Sum() > 600) {
          sum += x;
          ++count;
        }
      }
    }
    // Also keeps the division below from running with a count of zero.
    ASSERT_GT(count, 50) << "the letters are drawn";
    // The mean's distance from the left edge as a share of the width: a mean of 640 gives (640 -
    // 540) / 200 = 0.5.
    const double share = (sum / count - 540.0) / 200.0;
    EXPECT_GT(share, c.low);
    EXPECT_LT(share, c.high);
    // Removed, with a frame run after it, so the next case's letters are not measured together
    // with these.
    Engine().Remove(probe);
    harness.Game().Frame();
  }
}

// The presses are told apart by their effect: the dialogue closing without a request to quit means
// that Keep playing was highlighted and not Quit.
TEST_F(UiRendererTest, NavigationReachesOnlyTheControlsOnTopAndPressesTheHighlightedOne) {
  Start("MainMenu");
  Draw();
  ui.PressHighlighted(Engine());
  harness.Game().Frames(2);
  EXPECT_EQ(Engine().ActiveSceneName(), "MainMenu") << "the first press only shows the highlight";

  ClickAt(CentreOf("Canvas/Exit"));
  ASSERT_TRUE(Shown("Canvas/ExitDialogue"));
  ui.Navigate(Engine(), 0, 1);   // the dialog's close control first: Keep playing
  ui.Navigate(Engine(), -1, 0);  // Quit, to its left
  ui.Navigate(Engine(), 1, 0);   // Keep playing again
  ui.Navigate(Engine(), 0, 1);   // nothing reachable below: the dialogue covers the menu
  ui.PressHighlighted(Engine());
  EXPECT_FALSE(Shown("Canvas/ExitDialogue"));
  EXPECT_FALSE(Engine().App().QuitRequested());
}

// Stepping wraps round at both ends, and opening a dialog takes the highlight off a control that
// it covers.
TEST_F(UiRendererTest, TabStepsInReadingOrderAndADialogStartsOnItsCloseControl) {
  Start("MainMenu");
  Draw();
  ui.StepHighlight(Engine(), -1);  // back from nothing: the last control, More games
  ui.PressHighlighted(Engine());
  // A single opened page shows that the step back reached the last control and that one press
  // acted once.
  ASSERT_EQ(Engine().App().OpenedUrls().size(), 1u);
  EXPECT_NE(Engine().App().OpenedUrls().back().find("/store/apps/dev?id="), std::string::npos);

  ui.StepHighlight(Engine(), 1);  // on past the last: the first control, Exit at the top
  ui.PressHighlighted(Engine());
  ASSERT_TRUE(Shown("Canvas/ExitDialogue"));
  ui.StepHighlight(Engine(), 1);  // Exit went under the dialog: its close control, Keep playing
  ui.StepHighlight(Engine(), 1);  // Quit, the first of the dialog's row
  ui.StepHighlight(Engine(), 1);  // Keep playing
  ui.PressHighlighted(Engine());
  EXPECT_FALSE(Shown("Canvas/ExitDialogue"));
  // Checked along with the closed dialogue, since this is what separates Keep playing from Quit.
  EXPECT_FALSE(Engine().App().QuitRequested());

  ClickAt(CentreOf("Canvas/Exit"));
  ui.PressHighlighted(Engine());  // nothing reachable highlighted: the dialog's safe answer
  EXPECT_FALSE(Shown("Canvas/ExitDialogue"));
  EXPECT_FALSE(Engine().App().QuitRequested());
}

TEST_F(UiRendererTest, TheHighlightShowsRoundItsControlAndNotThroughAPanelOverIt) {
  Start("MainMenu");
  ui.StepHighlight(Engine(), 1);  // Exit
  const glm::vec4 exit = PixelRect("Canvas/Exit");
  // Outside the button itself, so its own colour cannot pass for the highlight.
  const glm::vec2 edge{(exit.x + exit.z) * 0.5f, exit.y - 4.0f};  // just above its top edge
  const Rgb highlight{255, 236, 140};
  Draw();
  // A wide tolerance, yet still decisive: the highlight's red is 255 and the menu background's 15.
  EXPECT_TRUE(Near(At(edge), highlight, 70)) << At(edge);
  // The highlight is not moved; the panel alone must be enough to hide it.
  Engine().FindByPath("Canvas/LoadingScreen")->SetActive(true);
  Draw();
  EXPECT_TRUE(Near(At(edge), kMenuBackground)) << "covered by the loading panel: " << At(edge);
}

TEST_F(UiRendererTest, TheTopBannerIsDimmedWithTheScreenUnderADialog) {
  Start("MainMenu");
  // Without a banner the pixel below would show the menu, and the comparison would say nothing
  // about the advertisement.
  ASSERT_TRUE(ads::AdsPackage::Instance().IsBannerShown());
  const glm::vec2 banner{640.0f, 20.0f};
  Draw();
  const Rgb bright = At(banner);
  ClickAt(CentreOf("Canvas/Help"));
  ASSERT_TRUE(Shown("Canvas/HelpScreen"));
  Draw();
  // The help's backdrop is black at 0.7.
  EXPECT_LT(At(banner).Sum(), bright.Sum() / 2) << bright << " under the dialog: " << At(banner);
  ClickAt(CentreOf("Canvas/HelpScreen/Close"));
  Draw();
  EXPECT_TRUE(Near(At(banner), bright)) << "bright again";
}

TEST_F(UiRendererTest, AFullScreenAdvertisementTakesEveryPressUntilItIsClosed) {
  Start("MainMenu");
  ads::AdsPackage& ads = ads::AdsPackage::Instance();
  // The package is initialised before it is asked for an interstitial.
  ads.Initialize();
  ads.ShowInterstitial();
  Draw();
  // 120 pixels left of the centre is still on the button but clear of its label, so it is orange
  // whenever the menu shows.
  EXPECT_FALSE(Near(At(CentreOf("Canvas/Play") - glm::vec2(120, 0)), kPlayOrange))
      << "the advertisement covers the menu";
  // Between frames Play would load its scene at once. (No game frame runs here: without a
  // screen the headless game closes interstitials as soon as they are shown.)
  ClickAt(CentreOf("Canvas/Play"));
  EXPECT_EQ(Engine().ActiveSceneName(), "MainMenu");
  // The advertisement's close control, 52 pixels in from the right and from the top.
  const glm::vec2 close{1280.0f - 52.0f, 52.0f};
  // Pressed early on purpose: the same click has to fail now and succeed after the countdown.
  ClickAt(close);
  EXPECT_TRUE(ads.IsInterstitialOnScreen()) << "not before the countdown";
  // The countdown is the package's, on the real time a window's run hands it.
  for (int i = 0; i < 16; ++i) {
    ads.Advance(engine::RealSeconds{0.25});
    ui.Render(Engine(), kSize, 0.25);
  }
  ClickAt(close);
  EXPECT_FALSE(ads.IsInterstitialOnScreen());
  Draw();
  // The menu is visible again, so closing removed the advertisement from the picture as well as
  // from the package's state.
  EXPECT_TRUE(Near(At(CentreOf("Canvas/Play") - glm::vec2(120, 0)), kPlayOrange));
}

}  // namespace
}  // namespace backend
