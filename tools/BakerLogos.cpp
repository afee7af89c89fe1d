/*
 * Paints square emblems: badges, mostly built on discs or a shield, and plain motifs such as
 * flames, a bolt and a chequered flag. The helpers at the top only build point lists or centred
 * discs, and the painters stack these from the back to the front on the canvas they are given.
 * Some positions derive from kMid while others are written out around 128, so a change of
 * kLogoSize would move only part of a picture.
 */
#include <algorithm>
#include <cmath>

#include "tools/BakerPictures.h"

namespace baker {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kMid = kLogoSize / 2.0f;

// Outer and inner points alternate, starting with a tip straight up. With five tips the next point
// is an inner one, 36 degrees further clockwise.
std::vector<Point> Star(Point centre, int tips, float outer, float inner) {
  std::vector<Point> points;
  for (int i = 0; i < tips * 2; ++i) {
    const float angle = -kTau / 4.0f + kTau * static_cast<float>(i) / static_cast<float>(tips * 2);
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back({centre.x + std::cos(angle) * r, centre.y + std::sin(angle) * r});
  }
  return points;
}

// The points moved by (dx, dy) and grown about (cx, cy).
std::vector<Point> Moved(const std::vector<Point>& points, float dx, float dy, float grow = 1.0f,
                         Point about = {kMid, kMid}) {
  std::vector<Point> moved;
  for (const Point& p : points) {
    // Growing comes first, so the shift is not scaled. In PaintFlames the point (34, 226), shrunk
    // by 0.74 about (140, 200) and moved by (4, 10), lands at (65.56, 229.24).
    moved.push_back({about.x + (p.x - about.x) * grow + dx, about.y + (p.y - about.y) * grow + dy});
  }
  return moved;
}

// Fixed to the picture's centre, so stacked discs are concentric and need only be painted from
// large to small; the difference in radius is the width of the visible band.
void Disc(Canvas& c, float r, const Rgba& top, const Rgba& bottom) {
  c.Fill(
      kMid - r, kMid - r, kMid + r, kMid + r,
      [=](float x, float y) { return std::hypot(x - kMid, y - kMid) - r; },
      [=](float, float y) {
        return Mix(top, bottom, std::clamp((y - kMid + r) / (2 * r), 0.0f, 1.0f));
      });
}

// A shield: flat top with cut corners, sides tapering to a point.
std::vector<Point> Shield(float grow) {
  // Mirrored about x = 128, so a corner moved on one side needs its partner moved too. With grow
  // 0.9 the top comes down from 30 to 39.8 and the point up from 234 to 223.4.
  const std::vector<Point> outline = {{40, 30},   {216, 30}, {224, 48}, {216, 140}, {180, 200},
                                      {128, 234}, {76, 200}, {40, 140}, {32, 48}};
  return Moved(outline, 0, 0, grow, {128, 128});
}

}  // namespace

void PaintBadgeZippy(Canvas& c) {
  Disc(c, 120, Hex(0x1A2A6C), Hex(0x0B1540));
  Disc(c, 100, Hex(0xFFFFFF), Hex(0xCFE6FF));
  // Radius 110 puts the gold ring midway in the dark band between the discs of 100 and 120.
  c.Ring(kMid, kMid, 110, 6, Hex(0xFFC93C));
  for (int i = 0; i < 3; ++i) {
    const float y = 96.0f + 32.0f * static_cast<float>(i);
    c.Line({44, y}, {88, y}, 9, Hex(0x2F80ED));
  }
  c.Text("Z", 142, 128, 150, Hex(0x1A2A6C), Hex(0xFFC93C), 6);
}

void PaintBadgeArrow(Canvas& c) {
  c.Polygon(Shield(1.0f), Hex(0x2B2F38));
  // The steel face over the dark shield, which shows as a rim. The outline is built anew for each
  // distance asked for.
  c.Fill(
      0, 0, kLogoSize, kLogoSize,
      [](float x, float y) { return PolygonDistance(x, y, Shield(0.9f)); },
      [](float x, float) {
        return Mix(Hex(0xF2F4F7), Hex(0x9AA3AF), std::clamp((x - 40) / 180, 0.0f, 1.0f));
      });
  const std::vector<Point> arrow = {{128, 52},  {192, 122}, {156, 122}, {156, 186},
                                    {100, 186}, {100, 122}, {64, 122}};
  // The arrow's shadow: the same points 6 pixels lower, painted first.
  c.Polygon(Moved(arrow, 0, 6), Hex(0x5A0F0B, 0.6f));
  c.Polygon(arrow, Hex(0xE53935));
}

void PaintBadgeMule(Canvas& c) {
  c.RoundRect(14, 14, 242, 242, 36, Hex(0x3E2A1A));
  c.RoundRect(24, 24, 232, 232, 28, Hex(0x6D4C33));
  // A horseshoe, open at the bottom.
  c.Fill(
      30, 20, 226, 200,
      [](float x, float y) {
        // The full ring, 48 to 92 pixels from (128, 112).
        const float ring = std::fabs(std::hypot(x - 128, y - 112) - 70) - 22;
        // The gap: within 40 degrees of straight down, as a distance across its edge.
        const float fromDown = std::atan2(std::fabs(x - 128), y - 112);
        // Angle times radius turns the angle past the gap's edge into pixels along the arc,
        // negative within the gap. Negating it below removes the gap from the ring, with an edge
        // as soft as the others.
        const float gap = (fromDown - 0.7f) * std::hypot(x - 128, y - 112);
        return std::max(ring, -gap);
      },
      [](float, float y) {
        return Mix(Hex(0xFFE08A), Hex(0xC98B17), std::clamp((y - 40) / 150, 0.0f, 1.0f));
      });
  for (int i = 0; i < 7; ++i) {
    // In turns, where 0.25 is straight down and 0.75 straight up. The holes run from 0.39 to 1.11,
    // about 50 degrees from straight down at both ends, which keeps them clear of the gap; the
    // fourth is at the top.
    const float angle = kTau * (0.39f + 0.72f * static_cast<float>(i) / 6.0f);
    c.Circle(128 + std::cos(angle) * 70, 112 + std::sin(angle) * 70, 5.5f, Hex(0x3E2A1A));
  }
  c.Text("MULE", 128, 212, 40, Hex(0xFFE08A), Hex(0x3E2A1A), 3);
}

void PaintBadgeRidge(Canvas& c) {
  Disc(c, 120, Hex(0x1E7D46), Hex(0x0C4426));
  c.Ring(kMid, kMid, 112, 6, Hex(0xE8F5E9));
  c.Circle(170, 84, 22, Hex(0xFFD54F));
  c.Fill(
      0, 0, kLogoSize, kLogoSize,
      [](float x, float y) {
        // The landscape is cut to radius 104, which keeps it inside the pale ring at 112.
        const float disc = std::hypot(x - kMid, y - kMid) - 104;
        return std::max(
            disc, PolygonDistance(x, y, {{20, 200}, {96, 78}, {140, 146}, {170, 112}, {236, 200}}));
      },
      Hex(0x5D6D7E));
  // The snow caps start from the same points as the ridge's two peaks, so they must move with
  // them.
  c.Polygon({{96, 78}, {118, 113}, {104, 106}, {92, 118}, {80, 104}}, Hex(0xFFFFFF));
  c.Polygon({{170, 112}, {186, 134}, {172, 128}, {160, 136}, {156, 130}}, Hex(0xFFFFFF));
  // The foreground starts at y = 196 and covers the ridge's foot, which ends at 200.
  c.Fill(
      0, 190, kLogoSize, kLogoSize,
      [](float x, float y) { return std::max(std::hypot(x - kMid, y - kMid) - 104, 196 - y); },
      Hex(0x0C4426));
}

void PaintBadgeBlaze(Canvas& c) {
  for (const float side : {-1.0f, 1.0f}) {
    for (int feather = 0; feather < 4; ++feather) {
      // Feathers get 16 pixels shorter and sit 22 lower one after the other. side mirrors them
      // about the centre, so one set of numbers serves both wings.
      const float reach = 118.0f - 16.0f * static_cast<float>(feather);
      const float y = 92.0f + 22.0f * static_cast<float>(feather);
      const std::vector<Point> wing = {{kMid + side * 40, y - 12},
                                       {kMid + side * reach, y - 26},
                                       {kMid + side * (reach - 12), y + 8},
                                       {kMid + side * 40, y + 14}};
      c.Polygon(Moved(wing, 0, 3), Hex(0x6B4A00));
      c.Polygon(wing, Mix(Hex(0xFFE082), Hex(0xF9A825), static_cast<float>(feather) / 3.0f));
    }
  }
  // Follows the wings so that the discs overlap their inner ends.
  Disc(c, 54, Hex(0x8E0000), Hex(0x4A0000));
  Disc(c, 46, Hex(0xFF5252), Hex(0xC62828));
  c.Text("B", kMid, kMid, 62, Hex(0xFFFFFF), Hex(0x4A0000), 3);
}

void PaintFlames(Canvas& c) {
  // Tongues licking up and to the right, each drawn dark, then red, orange and yellow inside.
  const std::vector<Point> tongue = {{34, 226},  {60, 150},  {98, 118},  {92, 160},
                                     {130, 92},  {176, 40},  {160, 110}, {214, 70},
                                     {196, 140}, {236, 126}, {210, 200}, {160, 236}};
  // Taking 6 off the distance moves the edge 6 pixels outwards and rounds the corners, which
  // scaling the points would not do evenly.
  c.Fill(
      0, 0, kLogoSize, kLogoSize,
      [&tongue](float x, float y) { return PolygonDistance(x, y, tongue) - 6; }, Hex(0x5A0A00));
  c.Polygon(tongue, Hex(0xE53935));
  // The inner flames shrink towards points low in the picture, so they stay near the base instead
  // of floating in the middle.
  c.Polygon(Moved(tongue, 4, 10, 0.74f, {140, 200}), Hex(0xFF8F00));
  c.Polygon(Moved(tongue, 8, 20, 0.46f, {150, 214}), Hex(0xFFEE58));
}

void PaintBolt(Canvas& c) {
  const std::vector<Point> bolt = {{150, 18},  {70, 140},  {120, 140}, {96, 238},
                                   {190, 102}, {138, 102}, {172, 18}};
  // The dark outline, 9 pixels wide, made by the same distance offset as for the flames.
  c.Fill(
      0, 0, kLogoSize, kLogoSize,
      [&bolt](float x, float y) { return PolygonDistance(x, y, bolt) - 9; }, Hex(0x111111));
  c.Fill(
      0, 0, kLogoSize, kLogoSize, [&bolt](float x, float y) { return PolygonDistance(x, y, bolt); },
      [](float, float y) {
        return Mix(Hex(0xFFF59D), Hex(0xFBC02D), std::clamp(y / kLogoSize, 0.0f, 1.0f));
      });
}

void PaintStar(Canvas& c) {
  Disc(c, 122, Hex(0xD32F2F), Hex(0x9A1B1B));
  Disc(c, 98, Hex(0xFFFFFF), Hex(0xE8E8E8));
  Disc(c, 82, Hex(0x2962FF), Hex(0x0D3CA8));
  // A five-pointed star reaches 74 pixels up from its centre but only about 60 down, so it is set
  // 4 pixels lower to look balanced.
  c.Polygon(Star({kMid, kMid + 4}, 5, 74, 29), Hex(0xFFFFFF));
}

void PaintChecker(Canvas& c) {
  constexpr int kColumns = 6;
  constexpr int kRows = 4;
  // The pole goes first, and the flag's left edge then overlaps it.
  c.Line({36, 30}, {36, 240}, 12, Hex(0x3A3A3A));
  c.Circle(36, 28, 10, Hex(0xFFC107));
  // The flag waves: each column drops and rises along a sine.
  auto wave = [](float x) { return 16.0f * std::sin((x - 44) / 200 * kTau); };
  c.Fill(
      40, 20, 240, 190,
      [&](float x, float y) {
        const float top = 40 + wave(x);
        // The largest of four edge distances is a box from x = 40 to 236, 140 pixels high, whose
        // top and bottom follow the wave.
        return std::max({40 - x, x - 236, top - y, y - (top + 140)});
      },
      [&](float x, float y) {
        const int column = static_cast<int>((x - 40) / (196.0f / kColumns));
        // Subtracting the wave flattens the flag again before counting rows of 35 pixels. At (94,
        // 100) the wave is 16, so 44 / 35 gives row 1; the column is 1 as well, the sum is even
        // and the square is dark.
        const int row = static_cast<int>((y - 40 - wave(x)) / (140.0f / kRows));
        return (column + row) % 2 == 0 ? Hex(0x111111) : Hex(0xFAFAFA);
      });
}

void PaintNumber(Canvas& c) {
  // The same colour twice makes a flat disc; the lighter one over it leaves a black band of 12
  // pixels.
  Disc(c, 118, Hex(0x111111), Hex(0x111111));
  Disc(c, 106, Hex(0xFFFFFF), Hex(0xE0E0E0));
  c.Text("7", kMid, kMid, 170, Hex(0x111111), Hex(0xFFFFFF), 0);
}

}  // namespace baker
