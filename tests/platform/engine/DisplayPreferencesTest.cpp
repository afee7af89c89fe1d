// The display settings over the settings store: their defaults, values kept for the next start,
// the UI scale's bounds and steps, damaged values falling back with one warning, and the marks
// of the colour-blind-safe mode's messages.
#include "platform/engine/DisplayPreferences.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/SettingsStore.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

using engine::DisplayPreferences;

TEST(DisplayPreferencesTest, DefaultsAndValuesKeptForTheNextStart) {
  TempDataDir dir;
  {
    // The inner block destroys the first store before the second is opened, so the values below
    // can only have come from the saved file.
    engine::SettingsStore store;
    DisplayPreferences display(store);
    EXPECT_FALSE(display.Fullscreen());
    EXPECT_EQ(display.UiScalePercent(), 100);
    EXPECT_FLOAT_EQ(display.UiScale(), 1.0f);
    EXPECT_FALSE(display.ColourBlindMode());
    display.SetFullscreen(true);
    display.SetUiScalePercent(150);
    display.SetColourBlindMode(true);
  }
  engine::SettingsStore reopened;
  const DisplayPreferences display(reopened);
  EXPECT_TRUE(display.Fullscreen());
  EXPECT_EQ(display.UiScalePercent(), 150);
  EXPECT_FLOAT_EQ(display.UiScale(), 1.5f);
  EXPECT_TRUE(display.ColourBlindMode());
}

TEST(DisplayPreferencesTest, TheUiScaleKeepsWithinItsBoundsInWholeSteps) {
  TempDataDir dir;
  engine::SettingsStore store;
  DisplayPreferences display(store);
  // A value is first held within 75 to 150 and taken to the nearest multiple of 5. So 77 goes down
  // to 75, being 2 away from it and 3 from 80, while 78 goes up to 80, and -5 ends at 75.
  for (const auto& [asked, kept] :
       {std::pair{50, 75}, std::pair{74, 75}, std::pair{75, 75}, std::pair{77, 75},
        std::pair{78, 80}, std::pair{125, 125}, std::pair{149, 150}, std::pair{151, 150},
        std::pair{1000, 150}, std::pair{-5, 75}}) {
    SCOPED_TRACE(asked);
    display.SetUiScalePercent(asked);
    EXPECT_EQ(display.UiScalePercent(), kept);
    // The store receives the corrected value and not the one asked for, so the next start reads a
    // valid one.
    EXPECT_EQ(store.GetInt("UiScale"), kept);
  }
}

TEST(DisplayPreferencesTest, ADamagedValueFallsBackToItsDefaultWithOneWarning) {
  struct Case {
    const char* file;
    const char* warning;
  };
  // A stored scale outside the bounds is treated as damaged and becomes the default 100. It is not
  // moved to the nearest bound as SetUiScalePercent would do: 300 gives 100 here, not 150.
  for (const Case& c : {
           Case{R"({"UiScale": 300})",
                "Setting UiScale has the value 300, which it cannot take; using 100"},
           Case{R"({"UiScale": 60})",
                "Setting UiScale has the value 60, which it cannot take; using 100"},
           Case{R"({"UiScale": "big"})",
                "Setting UiScale has the value \"big\", which it cannot take; using 100"},
           Case{R"({"WindowFullscreen": 2})",
                "Setting WindowFullscreen has the value 2, which it cannot take; using 0"},
           Case{R"({"ColourBlindMode": "yes"})",
                "Setting ColourBlindMode has the value \"yes\", which it cannot take; using 0"},
       }) {
    SCOPED_TRACE(c.file);
    TempDataDir dir;
    // An ofstream creates no directories, so the folder must exist first, and the file must be
    // written before the store is opened.
    std::filesystem::create_directories(dir.GameDir());
    std::ofstream(dir.GameDir() / "settings.json") << c.file;
    engine::ScopedLogCapture log;
    engine::SettingsStore store;
    const DisplayPreferences display(store);
    // The second round reads settings that the first has already repaired, so it must add no
    // warning.
    for (int read = 0; read < 2; ++read) {
      EXPECT_EQ(display.UiScalePercent(), 100);
      EXPECT_FALSE(display.Fullscreen());
      EXPECT_FALSE(display.ColourBlindMode());
    }
    EXPECT_EQ(log.Lines(), (std::vector<engine::LogLine>{{engine::LogLevel::Warning, c.warning}}))
        << "the default is saved in its place, so it warns once";
    // This store is opened while the first still lives, so the default must already be on disk and
    // not wait for the first to be destroyed.
    engine::SettingsStore reopened;
    const DisplayPreferences next(reopened);
    EXPECT_EQ(next.UiScalePercent(), 100);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

TEST(DisplayPreferencesTest, MessagesCarryATickOrACrossInTheColourBlindSafeMode) {
  TempDataDir dir;
  engine::SettingsStore store;
  DisplayPreferences display(store);
  // The mode is off by default, and the text then passes through unchanged.
  EXPECT_EQ(display.OutcomeText("Purchased Successfully", true), "Purchased Successfully");
  display.SetColourBlindMode(true);
  EXPECT_EQ(display.OutcomeText("Purchased Successfully", true), "\u2713 Purchased Successfully");
  EXPECT_EQ(display.OutcomeText("You Don't Have Enough Coins!", false),
            "\u2717 You Don't Have Enough Coins!");
  // An empty message stays empty even with the mode on, so no lone cross appears where there is
  // nothing to say.
  EXPECT_EQ(display.OutcomeText("", false), "");
}

}  // namespace
