// The script's scroll, pick and slide commands on the fixture scene's controls, headless: each
// moves its control as the player's drag would, reports it to the same listeners, and fails
// (exit code 1) on a missing, hidden, locked or wrong-kind object, or is not understood (exit
// code 2) with a value that is not a finite number within the control's range.
#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

#include "app/HeadlessGame.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/ScrollSnapList.h"
#include "platform/engine/Slider.h"
#include "tests/fixtures/FixtureAssets.h"
#include "tests/fixtures/HeadlessScript.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

// Runs script text against a small scene of lists, pickers and sliders, then checks three things:
// the exit code, the components' own state, and what was printed or logged. The game and its
// output stream live as long as one test, so successive Run calls continue from the state the last
// one left. The components are looked up in the same engine the script acts on, which lets a test
// attach listeners before a command and read values after it.
class ScriptValueControlsTest : public ::testing::Test {
 protected:
  // The start and one frame come first, so the scene is up before a test looks up its controls.
  ScriptValueControlsTest() : game(LinkFixtureAssets(dir.Home())) {
    game.Start("ValueControls");
    game.Frame();
  }

  int Run(const std::string& lines) { return RunHeadlessScript(game, out, lines); }
  template <typename T>
  T& Get(std::string_view path) {
    // Neither lookup is checked: the path must exist and its object must hold a T. The reference
    // is good only while that object stays in the scene.
    return *game.Engine().FindByPath(path)->GetComponent<T>();
  }

  // Declared before the game because the constructor's initializer reads dir.Home(), and members
  // are built in this order. It is also destroyed after the game.
  TempDataDir dir;
  HeadlessGame game;
  // Gathers the output of every Run in the test and is never cleared, so a search may match an
  // earlier dump.
  std::ostringstream out;
};

TEST_F(ScriptValueControlsTest, ScrollMovesTheListAndReturnsOnceItHasSettledAndReported) {
  auto& list = Get<engine::ScrollSnapList>("Canvas/WheelsWindow/List");
  std::vector<std::pair<int, int>> reports;
  // Each report pairs the panel settled on with the one it came from.
  list.onPanelSettled.AddAction(
      [&list, &reports] { reports.emplace_back(list.CurrentPanel(), list.SettledFrom()); });
  const auto frameBefore = game.Engine().Time().FrameCount();
  ASSERT_EQ(Run("scroll Canvas/WheelsWindow/List 3\n"), 0);
  // The list starts on panel 1, so going to 3 gives {3, 1}. No frames are run here after the
  // command, so the report must have come before Run returned.
  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{3, 1}}));
  EXPECT_TRUE(list.IsSettled());
  EXPECT_GE(game.Engine().Time().FrameCount() - frameBefore, 15u) << "it snapped on frames";
  ASSERT_EQ(Run("scroll Canvas/WheelsWindow/List 3\ndump\n"), 0);
  EXPECT_EQ(reports.back(), (std::pair{3, 3})) << "a scroll to where it is reports too";
  // Panels count from 0, so 3 of 4 is the last one.
  EXPECT_NE(out.str().find("Canvas/WheelsWindow/List  shown  [RectTransform, Image, "
                           "ScrollSnapList]  panel 3 of 4\n"),
            std::string::npos)
      << out.str();
}

TEST_F(ScriptValueControlsTest, PickAndSlideReportTheirValueToTheAuthoredListeners) {
  auto& picker = Get<engine::ColorPicker>("Canvas/PaintWindow/Picker");
  int pickReports = 0;
  picker.onColorChanged.AddAction([&pickReports] { ++pickReports; });
  // The second pick repeats the first and adds no report, while the last changes the colour,
  // making two. The dump stands before that last pick, so it prints 0.25 0.5 1 with alpha 1, while
  // the picker itself ends on black at alpha 0.5.
  ASSERT_EQ(Run("pick Canvas/PaintWindow/Picker 0.25 0.5 1\n"
                "pick Canvas/PaintWindow/Picker 0.25 0.5 1\n"
                "slide Canvas/PaintWindow/Gloss 0.125\n"
                "dump\n"
                "pick Canvas/PaintWindow/Picker 0 0 0 0.5\n"),
            0);
  EXPECT_EQ(pickReports, 2) << "an unchanged colour is no change";
  EXPECT_EQ(picker.CurrentColor(), (engine::Color{0.0f, 0.0f, 0.0f, 0.5f}));
  EXPECT_NE(out.str().find("  colour 0.25 0.5 1 1\n"), std::string::npos)
      << "alpha kept when left out: " << out.str();
  // The test never writes to the swatch or the bar: they follow through listeners set up in the
  // scene, beside the counting one added above.
  EXPECT_EQ(Get<engine::Image>("Canvas/PaintWindow/Swatch").color, picker.CurrentColor());
  EXPECT_FLOAT_EQ(Get<engine::Slider>("Canvas/PaintWindow/Gloss").value, 0.125f);
  EXPECT_FLOAT_EQ(Get<engine::Image>("Canvas/PaintWindow/GlossBar").fillAmount, 0.125f);
  EXPECT_NE(out.str().find("Canvas/PaintWindow/Gloss  shown  [RectTransform, Slider]  value "
                           "0.125\n"),
            std::string::npos);
}

TEST_F(ScriptValueControlsTest, AWrongObjectFailsTheRunAndAWrongValueIsNotUnderstood) {
  // The error is a part of the expected log line, not the whole, so later rows can shorten it to
  // the command's name.
  struct Case {
    const char* line;
    int exitCode;
    const char* error;
  };
  // Exit code 1 means the command was well formed but its object would not do; 2 means the value
  // was missing, malformed or out of range. Panel 4 of a list of 4 is out of range, since the last
  // is 3.
  const Case cases[] = {
      {"scroll Canvas/Nothing 1", 1, "scroll: no object at 'Canvas/Nothing'"},
      {"scroll Canvas/Title 1", 1, "scroll: 'Canvas/Title' is not a scroll-snap list"},
      {"scroll Canvas/LockedList 0", 1, "scroll: 'Canvas/LockedList' is not interactable"},
      {"scroll Canvas/WheelsWindow/List 4", 2,
       "scroll: 'Canvas/WheelsWindow/List' has 4 panels, numbered from 0"},
      {"scroll Canvas/WheelsWindow/List -1", 2, "scroll needs an object path and a panel"},
      {"scroll Canvas/WheelsWindow/List 1.5", 2, "scroll needs an object path and a panel"},
      {"scroll Canvas/WheelsWindow/List", 2, "scroll needs an object path and a panel"},
      {"pick Canvas/HiddenPicker 1 0 0", 1, "pick: 'Canvas/HiddenPicker' is hidden"},
      {"pick Canvas/PaintWindow/Gloss 1 0 0", 1,
       "pick: 'Canvas/PaintWindow/Gloss' is not a colour picker"},
      {"pick Canvas/Missing 1 0 0", 1, "pick: no object at 'Canvas/Missing'"},
      {"pick Canvas/PaintWindow/Picker 1 0", 2, "pick needs an object path and R G B [A]"},
      {"pick Canvas/PaintWindow/Picker 1 0 0 1 1", 2, "pick needs"},
      {"pick Canvas/PaintWindow/Picker 1.5 0 0", 2, "pick needs"},
      {"pick Canvas/PaintWindow/Picker 1 nan 0", 2, "pick needs"},
      {"pick Canvas/PaintWindow/Picker 1 0 inf", 2, "pick needs"},
      {"pick Canvas/PaintWindow/Picker 1 0 -0.1", 2, "pick needs"},
      {"slide Canvas/PaintWindow/Gloss 1.01", 2,
       "slide: 'Canvas/PaintWindow/Gloss' takes values from 0 to 1"},
      {"slide Canvas/PaintWindow/Gloss -nan", 2, "slide needs an object path and a number"},
      {"slide Canvas/PaintWindow/Gloss inf", 2, "slide needs"},
      {"slide Canvas/PaintWindow/Gloss", 2, "slide needs"},
      {"slide Canvas/PaintWindow/Picker 0.5", 1,
       "slide: 'Canvas/PaintWindow/Picker' is not a slider"},
  };
  // A copy taken before the loop, to compare with once every bad command has run.
  const engine::Color colour = Get<engine::ColorPicker>("Canvas/PaintWindow/Picker").CurrentColor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A fresh capture for each case, so the last line read below cannot come from an earlier one.
    engine::ScopedLogCapture log;
    EXPECT_EQ(Run(std::string(c.line) + "\n"), c.exitCode);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines().back().text.find(c.error), std::string::npos) << log.Lines().back().text;
  }
  // One check after the loop covers all cases: had any bad command moved a control, it would no
  // longer hold its starting value, 0.5 for the slider and panel 1 for the list.
  EXPECT_EQ(Get<engine::ColorPicker>("Canvas/PaintWindow/Picker").CurrentColor(), colour);
  EXPECT_FLOAT_EQ(Get<engine::Slider>("Canvas/PaintWindow/Gloss").value, 0.5f);
  EXPECT_EQ(Get<engine::ScrollSnapList>("Canvas/WheelsWindow/List").CurrentPanel(), 1);
}

TEST_F(ScriptValueControlsTest, AListRemovedByItsListenerEndsTheScrollCleanly) {
  auto& list = Get<engine::ScrollSnapList>("Canvas/WheelsWindow/List");
  // The removal happens inside the report the scroll command is waiting for, so the command must
  // finish without its list. The extra frame then shows the run goes on. After Run the reference
  // no longer names a live object, so the check goes by path.
  list.onPanelSettled.AddAction([this, &list] { game.Engine().Remove(list.Owner()); });
  EXPECT_EQ(Run("scroll Canvas/WheelsWindow/List 0\nframes 1\n"), 0);
  EXPECT_EQ(game.Engine().FindByPath("Canvas/WheelsWindow/List"), nullptr);
}

}  // namespace
