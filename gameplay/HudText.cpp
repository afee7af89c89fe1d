/*
 * Formats HUD values as short strings from the arguments alone, keeping no state; Place puts its
 * number through Ordinal.
 */
#include "gameplay/HudText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace HudText {

std::string Distance(float metres) {
  const long whole = std::lround(std::max(metres, 0.0f));
  // The unit is chosen from the rounded value, so 999.6 becomes 1000 and reads "1.0 km", not "1000
  // m"; a negative distance was already raised to 0.
  if (whole < 1000) {
    return std::to_string(whole) + " m";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f km", static_cast<double>(whole) / 1000.0);
  return text;
}

std::string Speed(float kmh) {
  return std::to_string(std::lround(std::abs(kmh))) + " km/h";
}

std::string Ordinal(int place) {
  const int tens = place % 100;
  const char* suffix = "th";
  // Numbers ending in 11 to 13 keep "th": 112 gives 12 here, while 22 goes on to "nd".
  if (tens < 11 || tens > 13) {
    switch (place % 10) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  return std::to_string(place) + suffix;
}

std::string Place(int place, int racers) {
  return Ordinal(place) + " of " + std::to_string(racers);
}

std::string Lap(int lap, int laps) {
  return "Lap " + std::to_string(lap) + "/" + std::to_string(laps);
}

std::string Coins(int collected, int total) {
  return std::to_string(collected) + "/" + std::to_string(total);
}

}  // namespace HudText
