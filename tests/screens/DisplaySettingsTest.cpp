// The Display part of the settings, included in a fixture scene as the settings panel takes it
// in: its controls show the stored values, change them at once and for the next start, keep the
// UI scale within its bounds, and follow a fullscreen switched elsewhere (F11).
#include "screens/DisplaySettings.h"

#include <gtest/gtest.h>

#include "app/HeadlessGame.h"
#include "platform/engine/Button.h"
#include "platform/engine/DisplayPreferences.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "tests/fixtures/FixtureAssets.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

// Runs the DisplaySettings scene headless, presses its controls by path and compares two views of
// each setting: what the widgets show and what DisplayPreferences reads from the engine's
// settings. Values set before Open test what the scene starts with; values set after it test that
// a running scene follows.
constexpr const char* kPart = "Canvas/DisplaySettings";

class DisplaySettingsTest : public ::testing::Test {
 protected:
  // The directory is declared before the game, so it exists when the game is built from it and
  // outlives the game on the way down.
  DisplaySettingsTest() : game(LinkFixtureAssets(dir.Home())) {}

  void Open() {
    game.Start("DisplaySettings");
    game.Frame();
  }
  // Builds a new view over the engine's settings at each call, so it can be used before Open as
  // well as after.
  engine::DisplayPreferences Display() {
    return engine::DisplayPreferences(game.Engine().Settings());
  }
  std::string Shown(std::string_view child) {
    return game.Engine()
        .FindByPath(std::string(kPart) + "/" + std::string(child))
        ->GetComponent<engine::Text>()
        ->text;
  }
  // The toggle's flag and its visible check mark must agree on being on; either one alone reads as
  // not ticked.
  bool Ticked(std::string_view box) {
    const engine::SceneObject* object =
        game.Engine().FindByPath(std::string(kPart) + "/" + std::string(box));
    return object->GetComponent<engine::Toggle>()->isOn &&
           object->FindChild("Check")->ActiveInHierarchy();
  }
  bool Interactable(std::string_view button) {
    return game.Engine()
        .FindByPath(std::string(kPart) + "/UiScale/" + std::string(button))
        ->GetComponent<engine::Button>()
        ->interactable;
  }
  // An empty string from the game's Click means the press was accepted. The frame afterwards lets
  // the scene react before the test looks. A failed ASSERT leaves only this helper, and the
  // calling test runs on.
  void Click(std::string_view child) {
    ASSERT_EQ(game.Click(std::string(kPart) + "/" + std::string(child)), "");
    game.Frame();
  }

  TempDataDir dir;
  HeadlessGame game;
};

TEST_F(DisplaySettingsTest, TheControlsShowTheStoredValues) {
  Display().SetUiScalePercent(125);
  Display().SetColourBlindMode(true);
  Open();
  EXPECT_EQ(Shown("UiScale/Value"), "125%");
  EXPECT_TRUE(Ticked("ColourBlind"));
  EXPECT_FALSE(Ticked("Fullscreen"));
}

TEST_F(DisplaySettingsTest, EachControlChangesItsSettingAtOnceAndForTheNextStart) {
  Open();
  EXPECT_EQ(Shown("UiScale/Value"), "100%");
  Click("Fullscreen");
  Click("ColourBlind");
  Click("UiScale/Larger");
  EXPECT_TRUE(Display().Fullscreen());
  EXPECT_TRUE(Display().ColourBlindMode());
  EXPECT_EQ(Display().UiScalePercent(), 125);
  EXPECT_EQ(Shown("UiScale/Value"), "125%");
  EXPECT_TRUE(Ticked("Fullscreen"));
  EXPECT_TRUE(Ticked("ColourBlind"));
  // A fresh store reads the file, as the next start does.
  engine::SettingsStore reread;
  const engine::DisplayPreferences next(reread);
  EXPECT_TRUE(next.Fullscreen());
  EXPECT_TRUE(next.ColourBlindMode());
  EXPECT_EQ(next.UiScalePercent(), 125);
  Click("Fullscreen");
  EXPECT_FALSE(Display().Fullscreen());
}

// One step is 25: two presses go from 100 to 125 to 150, and three presses down from there reach
// 75.
TEST_F(DisplaySettingsTest, TheStepsStopAtTheBounds) {
  Open();
  Click("UiScale/Larger");
  Click("UiScale/Larger");
  EXPECT_EQ(Shown("UiScale/Value"), "150%");
  EXPECT_FALSE(Interactable("Larger"));
  // Calls the game directly because the helper Click asserts that a press is accepted.
  EXPECT_NE(game.Click(std::string(kPart) + "/UiScale/Larger"), "") << "not interactable";
  EXPECT_EQ(Display().UiScalePercent(), 150);
  for (int i = 0; i < 3; ++i) {
    Click("UiScale/Smaller");
  }
  EXPECT_EQ(Shown("UiScale/Value"), "75%");
  EXPECT_FALSE(Interactable("Smaller"));
  EXPECT_TRUE(Interactable("Larger"));
  EXPECT_EQ(Display().UiScalePercent(), 75);
}

TEST_F(DisplaySettingsTest, TheFullscreenTickFollowsASwitchMadeElsewhere) {
  Open();
  Display().SetFullscreen(true);
  // The setting was changed behind the panel's back, so it gets one frame to bring its tick into
  // line.
  game.Frame();
  EXPECT_TRUE(Ticked("Fullscreen"));
  Display().SetFullscreen(false);
  game.Frame();
  EXPECT_FALSE(Ticked("Fullscreen"));
}

}  // namespace
