// A split's text and colour: the sign carries the meaning, on the tenth the text shows, and the
// colour never says otherwise.
#include "gameplay/SplitStyle.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using Kind = SplitStyle::Kind;

// Sign and colour go by the rounded tenth, not the raw difference: -0.04 shows as 0.0 and is
// Level, while -0.06 shows as -0.1 and is Ahead.
TEST(SplitStyleTest, TheSignAndTheColourFollowTheTenthShown) {
  struct Case {
    std::optional<double> delta;
    double seconds;
    const char* text;
    Kind kind;
  };
  // 12.25 lies exactly halfway and must become 12.3, where rounding half to even would give 12.2.
  // With no best time to compare, the split's own 41.26 seconds are shown as 0:41.3.
  const Case cases[] = {
      {-1.44, 20.0, "-1.4 s", Kind::Ahead},          {0.8, 20.0, "+0.8 s", Kind::Behind},
      {0.04, 20.0, "\u00b10.0 s", Kind::Level},      {-0.04, 20.0, "\u00b10.0 s", Kind::Level},
      {-0.06, 20.0, "-0.1 s", Kind::Ahead},          {12.25, 40.0, "+12.3 s", Kind::Behind},
      {std::nullopt, 41.26, "0:41.3", Kind::NoBest},
  };
  for (const Case& c : cases) {
    LevelSplits::Split split;
    split.objective = 1;
    split.seconds = c.seconds;
    split.deltaSeconds = c.delta;
    EXPECT_EQ(SplitStyle::Text(split), c.text);
    EXPECT_EQ(SplitStyle::KindOf(split), c.kind) << c.text;
  }
  EXPECT_NE(SplitStyle::ColorOf(Kind::Ahead), SplitStyle::ColorOf(Kind::Behind));
  EXPECT_NE(SplitStyle::ColorOf(Kind::Ahead), SplitStyle::ColorOf(Kind::Level));
  // Level and NoBest share one colour, as neither is a gain or a loss.
  EXPECT_EQ(SplitStyle::ColorOf(Kind::Level), SplitStyle::ColorOf(Kind::NoBest));
}

}  // namespace
