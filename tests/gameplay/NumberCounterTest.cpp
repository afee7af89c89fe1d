// The counting text: the numbers it writes on the way to a new value, their format, and how a
// new value, a frozen clock or a slow frame rate changes a count.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/NumberCounter.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Text.h"
#include "tests/gameplay/GameplayFixture.h"

namespace {

// Uses the coin counter of the shipped completion panel, so the step and format tested in the
// scene are the authored ones.
class NumberCounterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.Play("Default", 1);
    engine::SceneObject& panel = *fixture.Engine().FindByPath("Canvas/LevelComplete");
    // Shown by hand instead of by winning the level; the frame at the end of the set-up runs with
    // the panel active before a test sets a value.
    panel.SetActive(true);
    object = panel.FindChild("Coins");
    counter = object->GetComponent<NumberCounter>();
    fixture.Frame();
  }
  // Returns a reference to the live text, so a caller that wants to compare it later has to copy
  // it.
  const std::string& Shown() const { return object->GetComponent<engine::Text>()->text; }
  // Every text written from now until it stays unchanged for a second.
  std::vector<std::string> Written() {
    std::vector<std::string> seen{Shown()};
    // A change starts the quiet count again, so this ends only when the text settles. At 60 frames
    // and about 30 steps a second, no frame takes two steps and none goes unrecorded.
    for (int quiet = 0; quiet < 60; ++quiet) {
      fixture.Frame();
      if (Shown() != seen.back()) {
        seen.push_back(Shown());
        quiet = 0;
      }
    }
    return seen;
  }

  GameplayFixture fixture;
  engine::SceneObject* object = nullptr;
  NumberCounter* counter = nullptr;
};

TEST_F(NumberCounterTest, CountsUpInEqualStepsAndStopsAtTheValue) {
  counter->SetValue(1250);
  EXPECT_EQ(Shown(), "42") << "the first step at once";
  std::vector<std::string> expected;
  // 1250 / 30 is 41.67, rounded up to 42. The loop gives 29 numbers, up to 1,218; the next would
  // be 1,260, so the count ends on the value itself as the 30th.
  for (int n = 42; n < 1250; n += 42) {
    expected.push_back(counter->Format(n));
  }
  expected.push_back("1,250");
  EXPECT_EQ(Written(), expected);
  EXPECT_EQ(expected.size(), 30u) << "about a second at 30 steps";
  EXPECT_EQ(expected[23], "1,008") << "with the thousands separator";

  engine::Text& text = *object->GetComponent<engine::Text>();
  // A marker no count could write, so any write at all would show.
  text.text = "untouched";
  counter->SetValue(1250);
  fixture.Frames(10);
  EXPECT_EQ(Shown(), "untouched") << "an unchanged value writes nothing";
}

TEST_F(NumberCounterTest, CountsDownWithTheStepRoundedDown) {
  counter->SetValue(100);
  Written();
  counter->SetValue(0);
  // Starts with the text already on show, so the step that SetValue takes at once is the first
  // entry.
  const std::vector<std::string> written = Written();
  // (0 - 100) / 30 rounds down to -4: 96, 92, ... 4, 0.
  ASSERT_EQ(written.size(), 25u);
  EXPECT_EQ(written.front(), "96");
  EXPECT_EQ(written.back(), "0");
}

TEST_F(NumberCounterTest, ANewValueReplacesTheCountAndAFrozenClockHoldsIt) {
  counter->SetValue(3000);
  fixture.Frames(4);
  // The step is (3030 - 3000) / 30 = 1, and the count jumps to 3,001 even though four frames had
  // brought the text nowhere near 3,000.
  counter->SetValue(3030);  // from the last value set, 3000: a step of 1
  EXPECT_EQ(Shown(), "3,001");
  fixture.Engine().Time().SetTimeScale(0.0);
  fixture.Frames(2);
  // A copy on purpose: a reference would be compared with itself and always match.
  const std::string held = Shown();
  fixture.Frames(60);
  EXPECT_EQ(Shown(), held);
  fixture.Engine().Time().SetTimeScale(1.0);
  EXPECT_EQ(Written().back(), "3,030");
}

TEST_F(NumberCounterTest, ASlowFrameRateTakesEveryStepThatFellDueInAFrame) {
  counter->SetValue(1250);
  for (int frame = 0; frame < 10; ++frame) {
    // Each frame of 0.1 s owes about three steps. With only one a frame, the text would stand at
    // 462 after ten: 42 at once and ten more steps of 42.
    fixture.Game().RunFrame(engine::RealSeconds{0.1});
  }
  EXPECT_EQ(Shown(), "1,250") << "a second of game time in frames of a tenth";
}

TEST(NumberCounterFormatTest, WritesTheAuthoredFormat) {
  NumberCounter counter;
  struct Case {
    const char* format;
    int value;
    const char* text;
  };
  // N groups the thousands and takes its decimals from the digit after it, two when there is none;
  // D and an empty format write the plain number.
  const Case cases[] = {{"N0", 0, "0"},           {"N0", 999, "999"},
                        {"N0", 1000, "1,000"},    {"N0", -1234567, "-1,234,567"},
                        {"N2", 1500, "1,500.00"}, {"N", 7, "7.00"},
                        {"D", 1234, "1234"},      {"", 1234, "1234"}};
  for (const Case& c : cases) {
    counter.NumberFormat = c.format;
    EXPECT_EQ(counter.Format(c.value), c.text) << c.format << " " << c.value;
  }
}

// Steps round away from zero in both directions, 0.17 to 1 and -3.33 to -4, since a step of 0
// would never reach the value.
TEST(NumberCounterFormatTest, TheStepAlwaysArrives) {
  NumberCounter counter;
  EXPECT_EQ(counter.StepFor(0, 1250), 42);
  EXPECT_EQ(counter.StepFor(0, 5), 1) << "never 0";
  EXPECT_EQ(counter.StepFor(100, 0), -4);
  counter.Duration = 0.0f;
  EXPECT_EQ(counter.StepFor(0, 77), 77) << "no duration: one step";
}

}  // namespace
