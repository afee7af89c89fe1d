// The HUD's texts as a player reads them: distances in metres then kilometres, speeds either
// way, places with their English endings, laps and coins.
#include "gameplay/HudText.h"

#include <gtest/gtest.h>

namespace {

TEST(HudTextTest, DistancesReadInWholeMetresThenKilometres) {
  const std::pair<float, const char*> cases[] = {
      {250.0f, "250 m"}, {249.6f, "250 m"},  {0.3f, "0 m"},       {-2.0f, "0 m"},
      {999.4f, "999 m"}, {999.6f, "1.0 km"}, {1234.0f, "1.2 km"}, {12960.0f, "13.0 km"},
  };
  for (const auto& [metres, text] : cases) {
    EXPECT_EQ(HudText::Distance(metres), text) << metres;
  }
}

TEST(HudTextTest, SpeedsReadInWholeKilometresPerHourForwardsOrBackwards) {
  EXPECT_EQ(HudText::Speed(72.0f), "72 km/h");
  EXPECT_EQ(HudText::Speed(71.6f), "72 km/h");
  EXPECT_EQ(HudText::Speed(-18.2f), "18 km/h");
  EXPECT_EQ(HudText::Speed(0.2f), "0 km/h");
}

TEST(HudTextTest, PlacesLapsAndCoins) {
  const std::pair<int, const char*> ordinals[] = {
      {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"},
      {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}, {111, "111th"},
  };
  for (const auto& [place, text] : ordinals) {
    EXPECT_EQ(HudText::Ordinal(place), text) << place;
  }
  EXPECT_EQ(HudText::Place(2, 4), "2nd of 4");
  EXPECT_EQ(HudText::Lap(1, 3), "Lap 1/3");
  EXPECT_EQ(HudText::Coins(3, 9), "3/9");
}

}  // namespace
