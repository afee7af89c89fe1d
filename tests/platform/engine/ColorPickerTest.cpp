// The colour picker's rules without a window: the colour it starts from and remembers across
// showings until SetBufferColorNull, which changes report and which do not, the pointer's
// hue, saturation and value (a grey keeps its hue), the keys' channels, and the conversion
// between the two forms of a colour.
#include "platform/engine/ColorPicker.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Image.h"
#include "tests/fixtures/EngineFixture.h"
#include "tests/fixtures/ValueControlsScene.h"

namespace engine {

// Both printing operators stand in the namespace of their types, because GoogleTest finds them by
// argument-dependent lookup when it prints a failed comparison.
std::ostream& operator<<(std::ostream& out, const Color& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

std::ostream& operator<<(std::ostream& out, const Hsv& c) {
  return out << "hsv(" << c.h << ", " << c.s << ", " << c.v << ")";
}

}  // namespace engine

namespace {

using engine::Color;
using engine::ColorPicker;
using engine::Hsv;

const Color kOrange{0.98f, 0.55f, 0.13f, 1.0f};  // the fixture's starting colour
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// Red, green and blue may differ by rounding in the conversion through hue, saturation and value.
// Alpha takes no part in that conversion and must match exactly.
void ExpectNear(const Color& a, const Color& b) {
  EXPECT_NEAR(a.r, b.r, 1e-5f) << a << " against " << b;
  EXPECT_NEAR(a.g, b.g, 1e-5f) << a << " against " << b;
  EXPECT_NEAR(a.b, b.b, 1e-5f) << a << " against " << b;
  EXPECT_EQ(a.a, b.a) << a << " against " << b;
}

class ColorPickerTest : public ::testing::Test {
 protected:
  ColorPickerTest() {
    // The scene has to be loaded before the next line, since picker() looks the component up by
    // path and dereferences what it finds.
    LoadValueControls(fixture);
    picker().onColorChanged.AddAction([this] { reports.push_back(picker().CurrentColor()); });
  }

  // The lookup is made afresh at each call and also works while the picker is hidden, which Reshow
  // relies on when it calls Show.
  ColorPicker& picker() {
    return *fixture.Engine().FindByPath("Canvas/PaintWindow/Picker")->GetComponent<ColorPicker>();
  }
  const Color& Swatch() {
    return fixture.Engine()
        .FindByPath("Canvas/PaintWindow/Swatch")
        ->GetComponent<engine::Image>()
        ->color;
  }
  void Reshow() {
    picker().Hide();
    EXPECT_FALSE(picker().Owner().ActiveSelf());
    picker().Show();
  }

  EngineFixture fixture;
  std::vector<Color> reports;
};

TEST_F(ColorPickerTest, AChangeReportsItsExactColourOnceAndOnlyWhenTheColourChanges) {
  EXPECT_EQ(picker().CurrentColor(), kOrange) << "shown, it starts from its starting colour";
  const Color chosen{0.2f, 0.4f, 0.6f, 0.8f};
  picker().SetColor(chosen);
  picker().SetColor(chosen);
  // The second call sets the colour already held, so a single report is expected for the two.
  EXPECT_EQ(reports, std::vector<Color>{chosen});
  EXPECT_EQ(Swatch(), chosen) << "the authored listener took it";
  picker().SetColorWithoutNotify(kRed);
  EXPECT_EQ(picker().CurrentColor(), kRed);
  EXPECT_EQ(reports.size(), 1u);
  // The values are clamped one by one: 1.5 becomes 1, -0.5 becomes 0, 0.5 stays and the alpha of 2
  // becomes 1. The report carries the clamped colour.
  picker().SetColor({1.5f, -0.5f, 0.5f, 2.0f});
  EXPECT_EQ(reports.back(), (Color{1.0f, 0.0f, 0.5f, 1.0f})) << "components are kept to 0..1";
}

TEST_F(ColorPickerTest, ItRemembersItsColourAcrossShowingsUntilSetBufferColorNull) {
  picker().SetColor(kRed);
  Reshow();
  EXPECT_EQ(picker().CurrentColor(), kRed) << "remembered";
  // A remembered colour wins over the starting colour, so the new blue shows no effect until the
  // memory is dropped below.
  picker().SetStartingColor(kBlue);
  Reshow();
  EXPECT_EQ(picker().CurrentColor(), kRed) << "a new starting colour waits for forgetting";
  picker().SetBufferColorNull();
  EXPECT_FALSE(picker().Remembers());
  picker().Hide();
  EXPECT_EQ(picker().CurrentColor(), kBlue) << "forgotten, it holds its starting colour";
  picker().Show();
  EXPECT_EQ(picker().CurrentColor(), kBlue);
  // Showing the picker makes it remember again, here the blue it has just started from.
  EXPECT_TRUE(picker().Remembers());
  // The one report is from SetColor at the top. The later change from red to blue came through
  // forgetting and showing, and is not reported.
  EXPECT_EQ(reports, std::vector<Color>{kRed}) << "showing is no change";
}

TEST_F(ColorPickerTest, ThePointersHueSaturationAndValueKeepAlphaAndAGreyKeepsItsHue) {
  picker().SetColor({1.0f, 0.0f, 0.0f, 0.5f});
  picker().SetHsv({1.0f / 3.0f, 1.0f, 1.0f});
  ExpectNear(picker().CurrentColor(), {0.0f, 1.0f, 0.0f, 0.5f});
  // Saturation 0 gives a grey with all three components equal to the value, 0.5. Such a colour has
  // no hue to read back, so the picker has to hold the hue apart from the colour.
  picker().SetHsv({1.0f / 3.0f, 0.0f, 0.5f});
  ExpectNear(picker().CurrentColor(), {0.5f, 0.5f, 0.5f, 0.5f});
  EXPECT_FLOAT_EQ(picker().CurrentHsv().h, 1.0f / 3.0f) << "dragged to grey, the hue stays";
  // Raising the saturation again with the hue that was kept gives green at half value, (0, 0.5,
  // 0), and not red, as a hue reset to 0 would.
  picker().SetHsv({picker().CurrentHsv().h, 1.0f, 0.5f});
  ExpectNear(picker().CurrentColor(), {0.0f, 0.5f, 0.0f, 0.5f});
  picker().SetColor({0.3f, 0.3f, 0.3f, 0.5f});
  EXPECT_FLOAT_EQ(picker().CurrentHsv().h, 1.0f / 3.0f) << "nor does a grey set by code lose it";
  picker().SetHsv({0.5f, 0.0f, 0.3f});
  // The five reports are the two SetColor calls and the first three SetHsv calls. The last SetHsv
  // has a new hue but saturation 0 and value 0.3, which is the same grey as before.
  EXPECT_EQ(reports.size(), 5u) << "a move that leaves the colour as it is reports nothing";

  const Color before = picker().CurrentColor();
  // The two conditions are tried apart: first shown but not interactable, then interactable but
  // hidden. Either alone must stop the player's changes.
  picker().interactable = false;
  picker().SetHsv({0.0f, 1.0f, 1.0f});
  picker().Nudge(3);
  picker().interactable = true;
  picker().Hide();
  picker().SetHsv({0.0f, 1.0f, 1.0f});
  EXPECT_EQ(picker().CurrentColor(), before) << "not interactable or hidden, no player moves it";
}

TEST_F(ColorPickerTest, KeysNudgeTheChannelAPressPicksHueGoingRoundTheOthersStoppingAtTheEnds) {
  picker().SetColor(kRed);
  EXPECT_EQ(picker().ActiveChannel(), engine::PickerChannel::Hue);
  picker().Nudge(-1);
  // One hue step is 1/36 of the circle, so a step down from 0 wraps to 35/36 and the step up
  // returns to 0.
  EXPECT_NEAR(picker().CurrentHsv().h, 35.0f / 36.0f, 1e-5f) << "red less a step goes round";
  picker().Nudge(1);
  EXPECT_NEAR(picker().CurrentHsv().h, 0.0f, 1e-5f);
  picker().NextChannel();
  EXPECT_EQ(picker().ActiveChannel(), engine::PickerChannel::Saturation);
  picker().Nudge(-4);
  // Four steps take 0.2 from a saturation of 1, so a step is 0.05. Thirty steps up would then
  // reach 2.3, and the channel stops at 1.
  EXPECT_NEAR(picker().CurrentHsv().s, 0.8f, 1e-5f);
  picker().Nudge(30);
  EXPECT_FLOAT_EQ(picker().CurrentHsv().s, 1.0f);
  picker().NextChannel();
  picker().Nudge(-30);
  EXPECT_FLOAT_EQ(picker().CurrentHsv().v, 0.0f);
  EXPECT_EQ(picker().CurrentColor(), (Color{0.0f, 0.0f, 0.0f, 1.0f}));
  // The channels form a ring: a third move leads from value back to hue.
  picker().NextChannel();
  EXPECT_EQ(picker().ActiveChannel(), engine::PickerChannel::Hue);
}

TEST(ColorHsvTest, ColoursAndTheirHueSaturationAndValueConvertBothWays) {
  struct Case {
    Color color;
    Hsv hsv;
  };
  // Value is the largest component, and saturation is the spread between largest and smallest
  // divided by the largest. For the orange row the spread is 0.98 - 0.13 = 0.85, so saturation is
  // 0.85 / 0.98, and hue is (0.55 - 0.13) / (0.85 * 6), about 0.082.
  const Case cases[] = {
      {{1, 0, 0, 1}, {0, 1, 1}},
      {{1, 1, 0, 1}, {1.0f / 6.0f, 1, 1}},
      {{0, 1, 0, 1}, {2.0f / 6.0f, 1, 1}},
      {{0, 1, 1, 1}, {3.0f / 6.0f, 1, 1}},
      {{0, 0, 1, 1}, {4.0f / 6.0f, 1, 1}},
      {{1, 0, 1, 1}, {5.0f / 6.0f, 1, 1}},
      {{0.5f, 0.25f, 0.25f, 1}, {0, 0.5f, 0.5f}},
      {{0.98f, 0.55f, 0.13f, 1}, {0.42f / (0.85f * 6.0f), 0.85f / 0.98f, 0.98f}},
      {{1, 1, 1, 1}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.color));
    const Hsv hsv = engine::HsvOf(c.color);
    EXPECT_NEAR(hsv.h, c.hsv.h, 1e-5f);
    EXPECT_NEAR(hsv.s, c.hsv.s, 1e-5f);
    EXPECT_NEAR(hsv.v, c.hsv.v, 1e-5f);
    ExpectNear(engine::ColorOf(hsv, 1.0f), c.color);
  }
  // The second argument supplies what the colour cannot tell. A grey takes only the hue from it,
  // as its saturation is truly 0; black takes hue and saturation both, since at value 0 neither
  // can be seen.
  const Hsv keep{0.3f, 0.7f, 0.2f};
  EXPECT_EQ(engine::HsvOf({0.4f, 0.4f, 0.4f, 1}, keep), (Hsv{0.3f, 0.0f, 0.4f})) << "a grey";
  EXPECT_EQ(engine::HsvOf({0, 0, 0, 1}, keep), (Hsv{0.3f, 0.7f, 0.0f})) << "black";
  // Hue 1 is red again.
  ExpectNear(engine::ColorOf({1.0f, 1, 1}, 0.5f), {1, 0, 0, 0.5f});
}

}  // namespace
