// The game's two music loops, written as short chiptune scores (lead, arpeggio, bass, drums)
// and rendered so the last bar runs seamlessly into the first. Main thread, at first use.
#pragma once

#include <vector>

namespace backend::synth {

// A cheerful C major tune for the menus: 8 bars at 120 beats a minute, 16 seconds.
std::vector<float> MenuMusic();
// A driving A minor tune for the levels: 8 bars at 150 beats a minute, 12.8 seconds.
std::vector<float> GameplayMusic();

}  // namespace backend::synth
