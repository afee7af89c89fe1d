// The texts of the level's HUD, from the values they show: the way to the objective, the speed,
// the place and lap in a race and the coins picked up. Pure functions.
#pragma once

#include <string>

namespace HudText {

// Whole metres below a kilometre ("250 m"), else kilometres to one decimal ("1.2 km").
std::string Distance(float metres);
// Whole km/h, forwards or backwards alike ("72 km/h").
std::string Speed(float kmh);
// "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th" ... "21st".
std::string Ordinal(int place);
// "2nd of 4".
std::string Place(int place, int racers);
// "Lap 1/3".
std::string Lap(int lap, int laps);
// "3/9": picked up of all the level's coins.
std::string Coins(int collected, int total);

}  // namespace HudText
