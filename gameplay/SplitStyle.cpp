/*
 * Turns a split into a kind, a text and a colour. KindOf and Text both round through Tenths, and
 * ColorOf takes the kind, so the three agree on what counts as level.
 */
#include "gameplay/SplitStyle.h"

#include <cmath>
#include <cstdio>

namespace SplitStyle {
namespace {

constexpr engine::Color kAhead{0.3f, 0.95f, 0.45f, 1.0f};  // green
constexpr engine::Color kBehind{1.0f, 0.7f, 0.15f, 1.0f};  // amber
constexpr engine::Color kNeutral{1.0f, 1.0f, 1.0f, 1.0f};  // level, or nothing to compare

long Tenths(double seconds) {
  return std::lround(seconds * 10.0);
}

}  // namespace

Kind KindOf(const LevelSplits::Split& split) {
  if (!split.deltaSeconds) {
    return Kind::NoBest;
  }
  const long tenths = Tenths(*split.deltaSeconds);
  return tenths < 0 ? Kind::Ahead : tenths > 0 ? Kind::Behind : Kind::Level;
}

std::string Text(const LevelSplits::Split& split) {
  const Kind kind = KindOf(split);
  if (kind == Kind::NoBest) {
    return RecordTimeText(split.seconds);
  }
  // The sign is written separately, so the digits come from the absolute value: -14 gives "-", 1
  // and 4, "-1.4 s".
  const long tenths = std::labs(Tenths(*split.deltaSeconds));
  const char* sign = kind == Kind::Ahead ? "-" : kind == Kind::Behind ? "+" : "\u00b1";
  char text[32];
  std::snprintf(text, sizeof text, "%s%ld.%ld s", sign, tenths / 10, tenths % 10);
  return text;
}

engine::Color ColorOf(Kind kind) {
  switch (kind) {
    case Kind::Ahead:
      return kAhead;
    case Kind::Behind:
      return kBehind;
    case Kind::Level:
    case Kind::NoBest:
      break;
  }
  return kNeutral;
}

}  // namespace SplitStyle
