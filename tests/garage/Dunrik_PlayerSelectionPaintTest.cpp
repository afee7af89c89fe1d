// Painting a car in the shipped garage: the pickers and gloss edit the car's paint live, apply is
// offered only for a changed colour, a paint job costs 2500 to 3300 coins drawn at every apply
// and is saved, cancel puts the saved paint back exactly.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "garage/PaintColor.h"
#include "platform/engine/ColorPicker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Material.h"
#include "platform/engine/Slider.h"
#include "tests/garage/GarageFixture.h"

namespace {

// Drives the paint panel of the shipped garage through its own controls and compares the places a
// paint can live: the material on the displayed car, the record in memory and the save file.
// Moving a picker or the slider changes the material alone. A successful apply carries the edit on
// to the record and the file, while cancel puts the record's values back on the material. Apart
// from the plain colour comparison, the tests open the garage first and then the panel, and set
// the balance before the apply that spends it.
constexpr std::string_view kMain = "Canvas/PaintWindow/MainColorPicker";
constexpr std::string_view kGlow = "Canvas/PaintWindow/EmmisionColorPicker";
constexpr std::string_view kGloss = "Canvas/PaintWindow/GlossSlider";
constexpr std::string_view kApply = "Canvas/PaintWindow/ApplyPaint";
constexpr std::string_view kMessage = "Canvas/BuyMessagePanel/BuyMessage";
const engine::Color kBlue{0.1f, 0.3f, 0.85f, 1.0f};
const engine::Color kGreen{0.1f, 0.8f, 0.3f, 1.0f};

class Dunrik_PlayerSelectionPaintTest : public GarageTest {
 protected:
  engine::ColorPicker& Picker(std::string_view path) {
    return *harness.Engine().FindByPath(path)->GetComponent<engine::ColorPicker>();
  }
  engine::Slider& Gloss() {
    return *harness.Engine().FindByPath(kGloss)->GetComponent<engine::Slider>();
  }
  // Opens the paint panel, picks a body colour and applies it.
  void PaintBlue() {
    // The garage must already be open on a car that can be painted. Paid or refused, the apply
    // leaves its message panel up, so a caller that repeats this closes that panel first.
    Press("Canvas/PaintButton");
    Picker(kMain).SetColor(kBlue);
    Press(kApply);
  }
  // Reads the file rather than the record in memory, so a paint job that was never written out is
  // noticed.
  nlohmann::ordered_json SavedCar() { return harness.SaveFile()["PlayerCarsettings"][0]; }
};

TEST_F(Dunrik_PlayerSelectionPaintTest, ColoursAreTheSameWithinTheToleranceOnly) {
  const engine::Color base{0.5f, 0.5f, 0.5f, 1.0f};
  EXPECT_TRUE(SameColor(base, base));
  // The distances are squared: 0.000005 squared is 2.5e-11 and 0.00002 squared is 4e-10, so the
  // tolerance has to lie between the two. An alpha off by 0.01 gives 1e-4, far beyond it.
  EXPECT_TRUE(SameColor(base, {0.500005f, 0.5f, 0.5f, 1.0f})) << "2.5e-11 apart";
  EXPECT_FALSE(SameColor(base, {0.50002f, 0.5f, 0.5f, 1.0f})) << "4e-10 apart";
  EXPECT_FALSE(SameColor(base, {0.5f, 0.5f, 0.5f, 0.99f})) << "alpha counts";
}

TEST_F(Dunrik_PlayerSelectionPaintTest, ThePanelStartsFromTheSavedPaintAndEditsTheCarLive) {
  Record(0).MainClolor = kGreen;
  Record(0).Shiness = 0.25f;
  Open();
  Press("Canvas/PaintButton");
  ASSERT_TRUE(Shown("Canvas/PaintWindow"));
  EXPECT_TRUE(Shown(kMain));
  EXPECT_TRUE(Shown(kGlow));
  EXPECT_EQ(Picker(kMain).CurrentColor(), kGreen);
  EXPECT_FLOAT_EQ(Gloss().value, 0.25f);
  Picker(kMain).SetColor(kBlue);
  Picker(kGlow).SetColor(kGreen);
  Gloss().SetValue(0.9f);
  EXPECT_EQ(Paint(0).GetColor("_Color"), kBlue);
  EXPECT_EQ(Paint(0).GetColor("_EmissionColor"), kGreen);
  EXPECT_FLOAT_EQ(Paint(0).GetFloat("_ReflectionGlossiness"), 0.9f);
}

TEST_F(Dunrik_PlayerSelectionPaintTest, ApplyIsOfferedOnlyWhileAColourDiffersFromTheSavedOne) {
  Open();
  Press("Canvas/PaintButton");
  const engine::Color saved = Record(0).MainClolor;
  Picker(kMain).SetColor(saved);
  Gloss().SetValue(0.95f);
  EXPECT_FALSE(Interactable(kApply)) << "the gloss alone is no change";
  Picker(kMain).SetColor({saved.r + 0.1f, saved.g, saved.b, saved.a});
  EXPECT_TRUE(Interactable(kApply));
  // Goes to the screen directly, not through the picker. A shift of 2e-6 squares to about 4e-12,
  // below the 2.5e-11 that still counts as the same colour, so apply must be withdrawn again.
  Screen().ChangeColor({saved.r + 2e-6f, saved.g, saved.b, saved.a});
  EXPECT_FALSE(Interactable(kApply)) << "equal within the tolerance";
}

TEST_F(Dunrik_PlayerSelectionPaintTest, CancelPutsTheSavedColoursAndGlossBackExactly) {
  Open();
  // A copy, not a reference, so the checks after the cancel compare with the values from before
  // the edits.
  const PlayerCarSettings saved = Record(0);
  Press("Canvas/PaintButton");
  Picker(kMain).SetColor(kBlue);
  Picker(kGlow).SetColor(kGreen);
  Gloss().SetValue(0.9f);
  Press("Canvas/PaintWindow/CancelPaint");
  EXPECT_FALSE(Shown("Canvas/PaintWindow"));
  EXPECT_EQ(Paint(0).GetColor("_Color"), saved.MainClolor);
  EXPECT_EQ(Paint(0).GetColor("_EmissionColor"), saved.EmmisionClolor);
  EXPECT_FLOAT_EQ(Paint(0).GetFloat("_ReflectionGlossiness"), saved.Shiness);
  EXPECT_EQ(Record(0), saved);
  EXPECT_FALSE(Picker(kMain).Remembers()) << "the next opening starts from the saved paint";
  // The back key cancels too.
  Press("Canvas/PaintButton");
  Picker(kMain).SetColor(kBlue);
  harness.PressBack();
  EXPECT_FALSE(Shown("Canvas/PaintWindow"));
  EXPECT_EQ(Paint(0).GetColor("_Color"), saved.MainClolor);
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "PlayerSelection");
}

TEST_F(Dunrik_PlayerSelectionPaintTest, BelowTheLowestCostAPaintJobAlwaysFailsAndSavesNothing) {
  SetCoins(2499);
  Open();
  const PlayerCarSettings saved = Record(0);
  // The cost is drawn at each apply, so a single refusal could be luck. With 2499 coins even the
  // lowest draw, 2500, is one too many, and all eight attempts have to fail.
  for (int attempt = 0; attempt < 8; ++attempt) {
    PaintBlue();
    EXPECT_EQ(Text(kMessage), "You Don't Have Enough Coins!");
    Press("Canvas/BuyMessagePanel/Close");
  }
  EXPECT_EQ(Coins(), 2499);
  EXPECT_EQ(Record(0), saved);
  EXPECT_EQ(Paint(0).GetColor("_Color"), kBlue) << "the edit stays on the car until it is shown";
  // Browsing away and back shows the car anew, which dresses it from its record and drops the
  // unpaid edit.
  Press("Canvas/NextBtn");
  Press("Canvas/PrevBtn");
  EXPECT_EQ(Paint(0).GetColor("_Color"), saved.MainClolor) << "shown again, in its saved paint";
}

TEST_F(Dunrik_PlayerSelectionPaintTest, FromTheHighestCostUpAPaintJobAlwaysSucceedsAtADrawnCost) {
  Open();
  std::set<int> costs;
  const std::regex success("Paint Has Been Done Successfully For (\\d+) Coins");
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Topped up every round because the last one took at least 2500; 3300 covers even the highest
    // draw.
    SetCoins(3300);
    PaintBlue();
    std::smatch match;
    const std::string message = Text(kMessage);
    ASSERT_TRUE(std::regex_match(message, match, success)) << message;
    const int cost = std::stoi(match[1]);
    EXPECT_GE(cost, 2500);
    EXPECT_LE(cost, 3300);
    EXPECT_EQ(Coins(), 3300 - cost);
    EXPECT_EQ(harness.SaveFile()["items"][0]["Amount"], 3300 - cost);
    EXPECT_EQ(SavedCar()["MainClolor"]["b"].get<float>(), kBlue.b) << "saved";
    costs.insert(cost);
    Press("Canvas/BuyMessagePanel/Close");
    Record(0).MainClolor = kGreen;  // so the next blue is a change again
  }
  // Eight draws from the 801 whole costs between 2500 and 3300 would hardly ever all agree, so one
  // distinct cost would mean that the draw is made once and reused.
  EXPECT_GT(costs.size(), 1u) << "drawn anew at every apply";
}

TEST_F(Dunrik_PlayerSelectionPaintTest, APaintJobIsTheCarsAfterARestart) {
  SetCoins(5000);
  Open();
  Press("Canvas/PaintButton");
  Picker(kMain).SetColor(kBlue);
  Picker(kGlow).SetColor(kGreen);
  Gloss().SetValue(0.2f);
  Press(kApply);
  harness.Relaunch();
  Open();
  EXPECT_EQ(Record(0).MainClolor, kBlue);
  EXPECT_EQ(Record(0).EmmisionClolor, kGreen);
  EXPECT_FLOAT_EQ(Record(0).Shiness, 0.2f);
  EXPECT_EQ(Paint(0).GetColor("_Color"), kBlue) << "the car on show wears it";
  EXPECT_EQ(Paint(0).GetColor("_EmissionColor"), kGreen);
  EXPECT_FLOAT_EQ(Paint(0).GetFloat("_ReflectionGlossiness"), 0.2f);
}

}  // namespace
