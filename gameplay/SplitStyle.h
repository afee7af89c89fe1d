// How a split is told on the HUD: its text carries its meaning by its sign ("-1.4 s" ahead of the
// best, "+0.8 s" behind it, "±0.0 s" level with it; the run's own time where there is no best to
// compare with), and its colour repeats it. The colours are named here and nowhere else, so a
// palette for other eyes replaces them in one place. Pure functions.
#pragma once

#include <string>

#include "gameplay/LevelSplits.h"
#include "platform/engine/Color.h"

namespace SplitStyle {

enum class Kind { Ahead, Behind, Level, NoBest };

// Decided on the tenth of a second the text shows, so a colour never contradicts its text.
Kind KindOf(const LevelSplits::Split& split);
std::string Text(const LevelSplits::Split& split);
engine::Color ColorOf(Kind kind);

}  // namespace SplitStyle
