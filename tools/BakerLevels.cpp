/*
 * Paints a level's picture: a road running to the horizon, with a car seen from behind and the
 * level's number in a badge. The number picks a theme, and that one record steers the painters by
 * its colours, skyline, prop and flags. They run from back to front and rely on it, as later
 * layers cover the loose lower edges of earlier ones. A locked level is greyed when finished and
 * then gets the padlock on top.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/BakerPictures.h"

namespace baker {
namespace {

// Float copies of the picture's size, so that the geometry below needs no casts.
constexpr float kW = static_cast<float>(kLevelWidth);
constexpr float kH = static_cast<float>(kLevelHeight);
// The height where sky, skyline and ground meet. Most backdrop shapes run one pixel below it, and
// the ground, painted later from exactly this line, covers the surplus, so no seam shows.
constexpr float kHorizon = 78.0f;

enum class Skyline { Hills, City, Dunes, SnowPeaks, Sea, Forest, Mesas, Stands };
enum class Prop { RoundTree, Lamp, Cactus, SnowPine, Palm, Pine, Rock, Flag };

// Colours are 0xRRGGBB and are passed through Hex. The entries are positional, so a new field must
// be added to each theme in the same place.
struct Theme {
  std::uint32_t skyTop;
  std::uint32_t skyBottom;
  // The backdrop's main colour. The snow peaks and the stands use fixed colours instead and take
  // nothing from it.
  std::uint32_t far;
  std::uint32_t groundFar;
  std::uint32_t ground;
  std::uint32_t road;
  std::uint32_t car;
  std::uint32_t badge;
  Skyline skyline;
  Prop prop;
  // Also set for the sunset, so it stands for stars, hidden clouds, dark palms and glowing lamps
  // rather than for a black sky.
  bool night;
  // Replaces the lane markings with kerbs and a chequered line.
  bool raceTrack;
};

// One look per level: green hills, city, desert, snow, night city, beach, forest, canyon,
// sunset, race track.
constexpr std::array<Theme, kLevelCount> kThemes = {{
    {0x2F86E8, 0xBDE6FF, 0x86CF62, 0x7CC652, 0x4E9E36, 0x596270, 0xE53935, 0x43A047, Skyline::Hills,
     Prop::RoundTree, false, false},
    {0x2C6BC9, 0xA9D4FF, 0x8092B0, 0xA9B1BB, 0x8A939E, 0x4D5563, 0xFFC107, 0x1E88E5, Skyline::City,
     Prop::Lamp, false, false},
    {0xE8833A, 0xFFE2A8, 0xE8B865, 0xF2CF8A, 0xE0AE5E, 0x6B6460, 0x1E88E5, 0xF57C00, Skyline::Dunes,
     Prop::Cactus, false, false},
    {0x4F7FC4, 0xE6F0FA, 0xC9D9EE, 0xF4F8FC, 0xD5E3F0, 0x6C7686, 0x43A047, 0x5C6BC0,
     Skyline::SnowPeaks, Prop::SnowPine, false, false},
    {0x0A1633, 0x2E3F7A, 0x1B2547, 0x2B3145, 0x1E2333, 0x3A4152, 0xECEFF1, 0x7E57C2, Skyline::City,
     Prop::Lamp, true, false},
    {0x1AA3E8, 0xB3E5FC, 0x0288D1, 0xF6E2AE, 0xEACB85, 0x5F6672, 0xEC407A, 0x00ACC1, Skyline::Sea,
     Prop::Palm, false, false},
    {0x3F82C9, 0xCFE8F5, 0x2E6B34, 0x5E9C3A, 0x3F7A2A, 0x545B66, 0xFB8C00, 0x2E7D32,
     Skyline::Forest, Prop::Pine, false, false},
    {0x7B62B8, 0xF8C8A0, 0xB5533C, 0xD68A5A, 0xB86A3E, 0x5E5552, 0x00897B, 0xD84315, Skyline::Mesas,
     Prop::Rock, false, false},
    {0xD9455F, 0xFFD180, 0x6D3B5E, 0x8A5470, 0x5E3650, 0x3E3848, 0x5E35B1, 0xE91E63, Skyline::Hills,
     Prop::Palm, true, false},
    {0x1565C0, 0x90CAF9, 0x546E7A, 0x66BB6A, 0x43A047, 0x4A4F5A, 0xD50000, 0xFFB300,
     Skyline::Stands, Prop::Flag, false, true},
}};

// The road's half width at a height, from the horizon to the bottom edge.
float RoadHalfWidth(float y) {
  // t is 0 at the horizon and 1 at the bottom edge, so the half width goes from 8 to 74 pixels. It
  // has to stay linear: the road is one polygon with straight sides, and kerbs and props are
  // placed by this function.
  const float t = (y - kHorizon) / (kH - kHorizon);
  return 8.0f + t * 66.0f;
}

void PaintSky(Canvas& c, const Theme& theme, int number) {
  c.VerticalGradient(0, 0, kW, kHorizon + 1, Hex(theme.skyTop), Hex(theme.skyBottom));
  if (theme.night) {
    for (int i = 0; i < 18; ++i) {
      // Remainders scatter the stars without a random generator, so a level gets the same sky on
      // each bake. The number shifts them sideways between levels. For i = 1 the height is 60 mod
      // 58, plus 4, which is 6; heights stay between 4 and 62.
      const float x = std::fmod(static_cast<float>(i * 97 + number * 13), kW);
      const float y = std::fmod(static_cast<float>(i * 53 + 7), kHorizon - 20) + 4;
      c.Circle(x, y, i % 4 == 0 ? 1.4f : 0.9f, Hex(0xFFFFFF, 0.85f));
    }
  }
  if (theme.skyline == Skyline::City && theme.night) {
    c.Circle(206, 26, 13, Hex(0xFFF4D6));
    // A disc in the sky's colour, shifted by (6, -4), leaves a crescent of the moon.
    c.Circle(212, 22, 11, Hex(theme.skyTop));
  } else if (theme.night) {
    // The sunset's sun, low in the middle. It reaches down to y = 108, but the ground painted
    // later hides what lies below the horizon.
    c.Circle(128, kHorizon - 4, 34, Hex(0xFFB74D, 0.9f));
  } else if (theme.skyline != Skyline::City && theme.skyline != Skyline::Forest) {
    c.Circle(204, 28, 22, Hex(0xFFF59D, 0.35f));
    c.Circle(204, 28, 15, Hex(0xFFEE58));
  }
  // Three overlapping discs make a cloud. At night the alpha is 0, so they leave no mark.
  c.Circle(52, 22, 9, Hex(0xFFFFFF, theme.night ? 0.0f : 0.75f));
  c.Circle(64, 18, 12, Hex(0xFFFFFF, theme.night ? 0.0f : 0.75f));
  c.Circle(76, 23, 8, Hex(0xFFFFFF, theme.night ? 0.0f : 0.75f));
}

void PaintBuildings(Canvas& c, const Theme& theme) {
  constexpr std::array<float, 12> kHeights = {34, 52, 26, 44, 60, 30, 48, 38, 56, 28, 42, 36};
  // Starting left of the picture lets the edge cut the first building, as if the city went on.
  float x = -4;
  for (std::size_t i = 0; x < kW; ++i) {
    // Widths cycle through 18, 24 and 30 while heights cycle through twelve values, so the row
    // repeats after twelve buildings, or 288 pixels.
    const float width = 18.0f + static_cast<float>(i % 3) * 6.0f;
    const float top = kHorizon - kHeights[i % kHeights.size()];
    // The 2 pixels taken off leave a gap to the next building, and every second one is a quarter
    // nearer the sky's colour.
    c.RoundRect(x, top, x + width - 2, kHorizon + 1, 1.5f,
                Mix(Hex(theme.far), Hex(theme.skyTop), static_cast<float>(i % 2) * 0.25f));
    for (float wy = top + 5; wy < kHorizon - 6; wy += 8) {
      for (float wx = x + 4; wx < x + width - 7; wx += 6) {
        // Windows step by 6, a multiple of 3, so the remainder is the same along a floor: whole
        // floors are lit or dim together. Floors step by 8, which makes one in three dim. In the
        // first building the floor at 49 is lit and the one at 57 is dim.
        const bool lit = theme.night ? (static_cast<int>(wx + wy) % 3 != 0) : true;
        c.RoundRect(wx, wy, wx + 3, wy + 4, 0.5f,
                    theme.night ? Hex(0xFFD54F, lit ? 0.95f : 0.15f) : Hex(0xE3F2FD, 0.7f));
      }
    }
    x += width;
  }
}

void PaintSkyline(Canvas& c, const Theme& theme) {
  const Rgba far = Hex(theme.far);
  switch (theme.skyline) {
    case Skyline::Hills:
      c.Fill(
          0, 30, kW, kHorizon + 1,
          [](float x, float y) {
            // min joins the two circles into one outline, with tops at y = 50 and 55; max cuts it
            // off just below the horizon.
            return std::max(
                std::min(std::hypot(x - 60, y - 150) - 100, std::hypot(x - 210, y - 160) - 105),
                y - kHorizon - 1);
          },
          far);
      break;
    case Skyline::City:
      PaintBuildings(c, theme);
      break;
    case Skyline::Dunes:
      // The crest waves between y = 57 and 75. The distance is measured straight down from it, and
      // the box ends the sand at the horizon.
      c.Fill(
          0, 50, kW, kHorizon + 1,
          [](float x, float y) { return (kHorizon - 12 + std::sin(x * 0.035f) * 9) - y; }, far);
      break;
    case Skyline::SnowPeaks:
      for (const float peak : {40.0f, 120.0f, 200.0f}) {
        // Comparing floats is exact here, as the value comes straight from the list above.
        const float h = peak == 120.0f ? 56.0f : 42.0f;
        c.Polygon({{peak - 62, kHorizon + 1}, {peak, kHorizon - h}, {peak + 62, kHorizon + 1}},
                  Hex(0x8FA8C8));
        // The cap must stay inside the rock. At 17 pixels below the top, the tall peak is about
        // 18.5 pixels wide to either side and the lower ones about 24.5, so 18 fits both.
        c.Polygon({{peak - 18, kHorizon - h + 17},
                   {peak, kHorizon - h},
                   {peak + 18, kHorizon - h + 17},
                   {peak + 6, kHorizon - h + 13},
                   {peak - 6, kHorizon - h + 19}},
                  Hex(0xFFFFFF));
      }
      break;
    case Skyline::Sea:
      // Two pixels wider than the picture on both sides, which keeps its soft edges out of sight.
      c.RoundRect(-2, kHorizon - 14, kW + 2, kHorizon + 1, 0, far);
      for (float x = 10; x < kW; x += 34) {
        c.Line({x, kHorizon - 8}, {x + 12, kHorizon - 8}, 1.5f, Hex(0xFFFFFF, 0.7f));
      }
      break;
    case Skyline::Forest:
      for (float x = -6; x < kW + 10; x += 14) {
        // Heights vary with the position alone: x = 8 gives 58.4 mod 14, so 28.4. fmod keeps the
        // sign of its first argument, so the first tree at x = -6 comes out a little under 26.
        // Trees are 20 wide and 14 apart and therefore overlap.
        const float h = 26 + std::fmod(x * 7.3f, 14.0f);
        c.Polygon({{x - 10, kHorizon + 1}, {x, kHorizon - h}, {x + 10, kHorizon + 1}},
                  Mix(far, Hex(0x1B4D22), std::fmod(x, 28.0f) < 14 ? 0.0f : 0.4f));
      }
      break;
    case Skyline::Mesas:
      c.RoundRect(10, kHorizon - 34, 84, kHorizon + 1, 3, far);
      c.RoundRect(150, kHorizon - 46, 236, kHorizon + 1, 3, Mix(far, Hex(0x7A3326), 0.3f));
      c.RoundRect(96, kHorizon - 20, 140, kHorizon + 1, 3, Mix(far, Hex(theme.skyBottom), 0.3f));
      break;
    case Skyline::Stands:
      c.RoundRect(20, kHorizon - 36, 236, kHorizon + 1, 2, Hex(0x455A64));
      c.RoundRect(16, kHorizon - 42, 240, kHorizon - 34, 2, Hex(0xECEFF1));
      for (float y = kHorizon - 30; y < kHorizon - 2; y += 6) {
        for (float x = 26; x < 232; x += 5) {
          // Picks a shirt colour without a random generator. x and y are positive here, so the
          // remainder is a valid index: the first spectator, at (26, 48), gives 126 mod 4 = 2,
          // blue.
          const int pick = static_cast<int>(x * 3 + y) % 4;
          const std::uint32_t crowd[] = {0xEF5350, 0xFFEE58, 0x42A5F5, 0xFFFFFF};
          c.Circle(x, y, 1.6f, Hex(crowd[pick]));
        }
      }
      break;
  }
}

void PaintRoad(Canvas& c, const Theme& theme) {
  // Opaque, and therefore also the step that trims the skyline at the horizon.
  c.VerticalGradient(0, kHorizon, kW, kH, Hex(theme.groundFar), Hex(theme.ground));
  const Point farLeft{128 - RoadHalfWidth(kHorizon), kHorizon};
  const Point farRight{128 + RoadHalfWidth(kHorizon), kHorizon};
  const Point nearLeft{128 - RoadHalfWidth(kH), kH};
  const Point nearRight{128 + RoadHalfWidth(kH), kH};
  c.Polygon({farLeft, farRight, nearRight, nearLeft}, Hex(theme.road));
  if (theme.raceTrack) {
    // Red and white kerbs along both edges, and the chequered line.
    for (int i = 0; i < 12; ++i) {
      // Twelve slices of equal height; the perspective comes from the lines, which thicken from 2
      // to 7.5 pixels towards the viewer.
      const float y0 = kHorizon + (kH - kHorizon) * static_cast<float>(i) / 12.0f;
      const float y1 = y0 + (kH - kHorizon) / 12.0f;
      const Rgba kerb = i % 2 == 0 ? Hex(0xE53935) : Hex(0xFFFFFF);
      for (const float side : {-1.0f, 1.0f}) {
        c.Line({128 + side * RoadHalfWidth(y0), y0}, {128 + side * RoadHalfWidth(y1), y1},
               2.0f + static_cast<float>(i) * 0.5f, kerb);
      }
    }
    for (int i = 0; i < 16; ++i) {
      for (int row = 0; row < 2; ++row) {
        const float y = 104 + static_cast<float>(row) * 5;
        // Measured again for the second row, since the road is wider there. The sixteen squares
        // share the full width, so they grow with it.
        const float half = RoadHalfWidth(y);
        const float x = 128 - half + (2 * half) * static_cast<float>(i) / 16.0f;
        c.RoundRect(x, y, x + 2 * half / 16.0f, y + 5, 0,
                    (i + row) % 2 == 0 ? Hex(0xFFFFFF) : Hex(0x212121));
      }
    }
    // The lane markings below are for ordinary roads.
    return;
  }
  // The lines sit 2 pixels inside the road's edge at the horizon and 7 at the bottom, to follow
  // the perspective.
  c.Line({farLeft.x + 2, kHorizon}, {nearLeft.x + 7, kH}, 2.5f, Hex(0xFFFFFF, 0.9f));
  c.Line({farRight.x - 2, kHorizon}, {nearRight.x - 7, kH}, 2.5f, Hex(0xFFFFFF, 0.9f));
  // Where the dashes start, as a fraction of the way down. Spacing, length and width grow towards
  // the viewer; the last one runs from 0.86 to 0.996 and so just stays in the picture.
  for (const float t : {0.06f, 0.2f, 0.38f, 0.6f, 0.86f}) {
    const float y0 = kHorizon + (kH - kHorizon) * t;
    const float y1 = y0 + (kH - kHorizon) * (0.05f + t * 0.1f);
    c.Line({128, y0}, {128, y1}, 1.5f + t * 4.0f, Hex(0xFFD54F));
  }
}

// Draws a prop standing at (x, base). Heights are subtracted from base because y grows downwards,
// and nearly all measures are fractions of size, so one drawing serves all distances.
void PaintProp(Canvas& c, Prop prop, float x, float base, float size, bool night) {
  switch (prop) {
    case Prop::RoundTree:
      c.RoundRect(x - size * 0.08f, base - size * 0.5f, x + size * 0.08f, base, 1, Hex(0x6D4C41));
      c.Circle(x, base - size * 0.72f, size * 0.36f, Hex(0x2E7D32));
      c.Circle(x - size * 0.1f, base - size * 0.8f, size * 0.22f, Hex(0x66BB6A));
      break;
    case Prop::Pine:
    case Prop::SnowPine:
      c.RoundRect(x - size * 0.07f, base - size * 0.3f, x + size * 0.07f, base, 1, Hex(0x5D4037));
      for (int i = 0; i < 3; ++i) {
        // Three tiers from the bottom up, with tops at 0.55, 0.83 and 1.11 of the size. A tier is
        // 0.34 high, so it overlaps the one below by 0.06.
        const float top = base - size * (0.55f + 0.28f * static_cast<float>(i));
        const float half = size * (0.36f - 0.08f * static_cast<float>(i));
        c.Polygon({{x - half, top + size * 0.34f}, {x, top}, {x + half, top + size * 0.34f}},
                  Hex(0x1B5E20));
        if (prop == Prop::SnowPine) {
          // Going 0.15 down a tier of 0.34 is about 0.44 of its slope, so a cap of 0.45 of the
          // half width follows the sides.
          c.Polygon({{x - half * 0.45f, top + size * 0.15f},
                     {x, top},
                     {x + half * 0.45f, top + size * 0.15f}},
                    Hex(0xFFFFFF));
        }
      }
      break;
    case Prop::Cactus:
      c.Line({x, base}, {x, base - size}, size * 0.2f, Hex(0x388E3C));
      c.Line({x - size * 0.28f, base - size * 0.45f}, {x - size * 0.28f, base - size * 0.75f},
             size * 0.14f, Hex(0x43A047));
      c.Line({x - size * 0.28f, base - size * 0.45f}, {x, base - size * 0.45f}, size * 0.14f,
             Hex(0x43A047));
      c.Line({x + size * 0.26f, base - size * 0.6f}, {x + size * 0.26f, base - size * 0.85f},
             size * 0.14f, Hex(0x43A047));
      c.Line({x + size * 0.26f, base - size * 0.6f}, {x, base - size * 0.6f}, size * 0.14f,
             Hex(0x43A047));
      break;
    case Prop::Palm: {
      const Point top{x + size * 0.18f, base - size};
      c.Line({x, base}, {x + size * 0.1f, base - size * 0.5f}, size * 0.1f,
             Hex(night ? 0x3E2A36 : 0x8D6E63));
      c.Line({x + size * 0.1f, base - size * 0.5f}, top, size * 0.09f,
             Hex(night ? 0x3E2A36 : 0x8D6E63));
      for (int i = 0; i < 5; ++i) {
        // The angles run from 1.05 to 1.93 half turns, all in the upper half. The added 0.12 of
        // the size then lowers the tips, so the outer fronds droop below the crown while the
        // middle one stays above it.
        const float angle = 3.1415926f * (1.05f + 0.22f * static_cast<float>(i));
        c.Line(top,
               {top.x + std::cos(angle) * size * 0.45f,
                top.y + std::sin(angle) * size * 0.25f + size * 0.12f},
               size * 0.1f, Hex(night ? 0x2A2333 : 0x2E7D32));
      }
      break;
    }
    case Prop::Lamp:
      // The lower limit matters for the farthest pair, whose size of about 24 would give a post of
      // 1.44 pixels.
      c.Line({x, base}, {x, base - size}, std::max(1.5f, size * 0.06f), Hex(0x37474F));
      // The glow comes before the bulb so that it does not dull it.
      if (night) {
        c.Circle(x, base - size, size * 0.3f, Hex(0xFFE082, 0.3f));
      }
      c.Circle(x, base - size, size * 0.09f, Hex(0xFFE082));
      break;
    case Prop::Rock:
      c.Polygon({{x - size * 0.4f, base},
                 {x - size * 0.25f, base - size * 0.4f},
                 {x + size * 0.1f, base - size * 0.5f},
                 {x + size * 0.4f, base}},
                Hex(0x8D4A32));
      break;
    case Prop::Flag:
      c.Line({x, base}, {x, base - size}, std::max(1.5f, size * 0.05f), Hex(0xECEFF1));
      c.Polygon({{x, base - size}, {x + size * 0.4f, base - size * 0.85f}, {x, base - size * 0.7f}},
                Hex(0xFFB300));
      break;
  }
}

void PaintProps(Canvas& c, const Theme& theme) {
  // From far to near, so that a nearer prop covers the one behind it.
  for (const float t : {0.18f, 0.45f, 0.85f}) {
    const float base = kHorizon + (kH - kHorizon) * t;
    const float size = 16.0f + t * 44.0f;
    for (const float side : {-1.0f, 1.0f}) {
      // Room for about half the prop plus 4 pixels beside the road. For t = 0.85 the size is 53.4,
      // and x lies 64.1 + 29.4 + 4 = 97.5 pixels from the middle.
      const float x = 128 + side * (RoadHalfWidth(base) + size * 0.55f + 4);
      PaintProp(c, theme.prop, x, base, size, theme.night);
    }
  }
}

void PaintCar(Canvas& c, const Theme& theme) {
  const Rgba body = Hex(theme.car);
  c.Fill(
      90, 140, 166, 156,
      [](float x, float y) { return std::hypot((x - 128) / 2.6f, y - 148) - 11; },
      Hex(0x000000, 0.3f));
  // The wheels precede the body, which hides them down to y = 146 and leaves their lower 6 pixels
  // showing.
  c.RoundRect(100, 136, 114, 152, 3, Hex(0x1C1F26));
  c.RoundRect(142, 136, 156, 152, 3, Hex(0x1C1F26));
  c.Polygon({{110, 108}, {146, 108}, {153, 124}, {103, 124}}, Mix(body, Hex(0xFFFFFF), 0.15f));
  c.Polygon({{113, 111}, {143, 111}, {148, 122}, {108, 122}}, Hex(0x263449));
  c.RoundRect(98, 121, 158, 146, 7, body);
  c.RoundRect(98, 137, 158, 146, 4, Mix(body, Hex(0x000000), 0.3f));
  for (const float x : {101.0f, 144.0f}) {
    // A halo centred behind the lamp, which is 12 by 6 pixels.
    if (theme.night) {
      c.Circle(x + 6, 129, 9, Hex(0xFF1744, 0.35f));
    }
    c.RoundRect(x, 126, x + 12, 132, 2, Hex(0xFF3D00));
  }
  c.RoundRect(120, 134, 136, 140, 1.5f, Hex(0xFAFAFA));
}

void PaintBadge(Canvas& c, const Theme& theme, int number) {
  c.Circle(30, 151, 24, Hex(0x000000, 0.25f));
  c.Circle(30, 149, 23, Hex(theme.badge));
  c.Circle(30, 149, 18, Hex(0xFFFFFF));
  // Two digits need smaller letters to fit the white disc. The outline's width is 0, so its colour
  // plays no part.
  c.Text(std::to_string(number), 30, 149, number >= 10 ? 19.0f : 23.0f, Hex(0x1B2A4A),
         Hex(0x000000), 0);
}

}  // namespace

void PaintLevel(Canvas& c, int number, bool locked) {
  // Numbers count from 1, and one past the last theme wraps round to the first. The cast comes
  // before the remainder, so even 0 gives a valid index.
  const Theme& theme = kThemes[static_cast<std::size_t>(number - 1) % kThemes.size()];
  PaintSky(c, theme, number);
  PaintSkyline(c, theme);
  PaintRoad(c, theme);
  PaintProps(c, theme);
  PaintCar(c, theme);
  // The level's name is written over the top edge: keep it dark enough to read.
  c.VerticalGradient(0, 0, kW, 46, Hex(0x000000, 0.35f), Hex(0x000000, 0.0f));
  PaintBadge(c, theme, number);
  if (locked) {
    // Works on what is painted so far, badge included. The padlock has to come after it to keep
    // its colours.
    c.Greyscale(0.55f);
    c.VerticalGradient(0, 0, kW, kH, Hex(0x0A1020, 0.25f), Hex(0x0A1020, 0.45f));
    // PaintLock draws at fixed icon positions, so it gets a canvas of its own, which is then
    // scaled. At 0.65 the lock's body, 22 to 106 wide, lands at about x = 102 to 157.
    Canvas lock(kIconSize, kIconSize);
    PaintLock(lock);
    c.Stamp(lock, 128 - 40, 90 - 44, 0.65f);
  }
}

}  // namespace baker
