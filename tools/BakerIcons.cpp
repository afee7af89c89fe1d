/*
 * Paints the game's icons from flat shapes and gradients at fixed pixel positions laid out around
 * x = 64. The painters share no state but the canvas they are given. Within a painter the order of
 * calls is the layering: a dark, slightly larger shape goes down first, the coloured one over it
 * leaves a rim, and highlights and text come last. Shapes the canvas has no call for are given to
 * Fill as a signed distance, where max intersects two shapes.
 */
#include <algorithm>
#include <cmath>

#include "tools/BakerPictures.h"

namespace baker {
namespace {

constexpr float kTau = 6.2831853f;

// Returns 2 * tips points, alternating between the outer and inner radius. The quarter turn taken
// off puts the first tip straight up, since y grows downwards; turn is in radians and rotates it
// clockwise. Five tips give ten points, 36 degrees apart.
std::vector<Point> Star(Point centre, int tips, float outer, float inner, float turn = 0.0f) {
  std::vector<Point> points;
  for (int i = 0; i < tips * 2; ++i) {
    const float angle =
        turn - kTau / 4.0f + kTau * static_cast<float>(i) / static_cast<float>(tips * 2);
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back({centre.x + std::cos(angle) * r, centre.y + std::sin(angle) * r});
  }
  return points;
}

// A disc shaded from a lighter top to a darker bottom.
void ShadedDisc(Canvas& canvas, float cx, float cy, float r, const Rgba& top, const Rgba& bottom) {
  canvas.Fill(
      cx - r, cy - r, cx + r, cy + r,
      [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; },
      [=](float, float y) {
        // Runs from 0 at the disc's top to 1 at its bottom: for the coin's face (cy 62, r 56), y =
        // 6 gives 0, 62 gives 0.5 and 118 gives 1.
        return Mix(top, bottom, std::clamp((y - cy + r) / (2 * r), 0.0f, 1.0f));
      });
}

}  // namespace

void PaintCoin(Canvas& c) {
  // The dark disc reaches y = 124 and the face over it 118, so the coin's edge shows mostly at the
  // bottom, as thickness.
  c.Circle(64, 66, 58, Hex(0x9A5F06));
  ShadedDisc(c, 64, 62, 56, Hex(0xFFE27A), Hex(0xF0A020));
  c.Ring(64, 62, 43, 5, Hex(0xD98A10));
  // The same star twice, the dark one 3 pixels lower, makes the light one look raised.
  c.Polygon(Star({64, 64}, 5, 28, 12), Hex(0xC47A0C));
  c.Polygon(Star({64, 61}, 5, 28, 12), Hex(0xFFF4BF));
  // Dividing x by 1.6 stretches the circle into an ellipse, 19.2 pixels to either side and 12 up
  // and down. The box must enclose that.
  c.Fill(
      20, 14, 70, 50, [](float x, float y) { return std::hypot((x - 44) / 1.6f, y - 30) - 12; },
      Hex(0xFFFFFF, 0.35f));
}

void PaintGem(Canvas& c) {
  // The facets share these corners so that they meet without gaps; move a corner here, not in one
  // polygon. The rim's own corners are written out separately and have to follow.
  const Point left{14, 48};
  const Point right{114, 48};
  const Point tip{64, 118};
  const Point topLeft{38, 16};
  const Point topRight{90, 16};
  const Point midLeft{48, 48};
  const Point midRight{80, 48};
  // A dark rim first, then the facets.
  c.Polygon({{10, 48}, {36, 12}, {92, 12}, {118, 48}, {64, 124}}, Hex(0x0D3F73));
  c.Polygon({left, topLeft, midLeft}, Hex(0x7FE3FF));
  c.Polygon({topLeft, topRight, midRight, midLeft}, Hex(0xB8F3FF));
  c.Polygon({topRight, right, midRight}, Hex(0x4CC6F2));
  c.Polygon({left, midLeft, tip}, Hex(0x2A9AE0));
  c.Polygon({midLeft, midRight, tip}, Hex(0x5FD0F7));
  c.Polygon({midRight, right, tip}, Hex(0x1670C2));
  c.Polygon(Star({44, 30}, 4, 10, 2.5f), Hex(0xFFFFFF, 0.9f));
}

void PaintLock(Canvas& c) {
  // A ring of middle radius 26 and half width 7, so 19 to 33 pixels from its centre, or 15 to 37
  // with grow 4. The max cuts it off below y = 66, under the lock's body, which starts at 58 and
  // is painted later.
  const auto shackle = [](float x, float y, float grow) {
    const float ring = std::fabs(std::hypot(x - 64, y - 54) - 26) - (7 + grow);
    return std::max(ring, y - 66);
  };
  c.Fill(
      20, 16, 108, 72, [&](float x, float y) { return shackle(x, y, 4); }, Hex(0x3A3F4A));
  c.Fill(
      20, 16, 108, 72, [&](float x, float y) { return shackle(x, y, 0); },
      [](float x, float) {
        return Mix(Hex(0xE6EBF0), Hex(0x9AA5B1), std::clamp((x - 30) / 70, 0.0f, 1.0f));
      });
  c.RoundRect(22, 58, 106, 120, 16, Hex(0x7A4E08));
  c.Fill(
      26, 62, 102, 116,
      [](float x, float y) { return RoundRectDistance(x, y, 26, 62, 102, 116, 13); },
      [](float, float y) {
        return Mix(Hex(0xFFD45C), Hex(0xE59A1C), std::clamp((y - 62) / 54, 0.0f, 1.0f));
      });
  c.RoundRect(32, 66, 96, 74, 4, Hex(0xFFFFFF, 0.35f));
  // The keyhole: the round part ends at y = 95 and the slot starts at 88, so they join.
  c.Circle(64, 86, 9, Hex(0x4A2E04));
  c.RoundRect(60, 88, 68, 104, 3, Hex(0x4A2E04));
}

void PaintTick(Canvas& c) {
  const Point a{24, 66};
  const Point b{52, 96};
  const Point d{106, 32};
  // Both dark strokes come before both green ones. Finishing one arm at a time would lay the
  // second arm's dark edge across the green at the corner.
  c.Line(a, b, 30, Hex(0x145C2C));
  c.Line(b, d, 30, Hex(0x145C2C));
  c.Line(a, b, 20, Hex(0x35C262));
  c.Line(b, d, 20, Hex(0x35C262));
}

void PaintWatchAd(Canvas& c) {
  // The same size as the green panel but 6 pixels lower, so it shows as a thick bottom edge.
  c.RoundRect(6, 10, 122, 124, 30, Hex(0x11692F));
  c.Fill(
      6, 4, 122, 118, [](float x, float y) { return RoundRectDistance(x, y, 6, 4, 122, 118, 30); },
      [](float, float y) {
        return Mix(Hex(0x5BE38A), Hex(0x22A552), std::clamp((y - 4) / 114, 0.0f, 1.0f));
      });
  c.Polygon({{48, 22}, {48, 72}, {90, 47}}, Hex(0x11692F, 0.5f));
  c.Polygon({{46, 18}, {46, 68}, {88, 43}}, Hex(0xFFFFFF));
  c.Text("AD", 64, 95, 34, Hex(0xFFFFFF), Hex(0x11692F), 3);
}

void PaintTimeUp(Canvas& c) {
  c.RoundRect(52, 6, 76, 22, 4, Hex(0x7A1C16));
  c.RoundRect(58, 18, 70, 30, 2, Hex(0x7A1C16));
  c.Circle(64, 72, 52, Hex(0x7A1C16));
  ShadedDisc(c, 64, 71, 48, Hex(0xFF6B5B), Hex(0xD93025));
  c.Circle(64, 72, 37, Hex(0xFFFFFF));
  // Marks start at three o'clock and go clockwise, 30 degrees apart. Those divisible by 3 are the
  // quarter hours, longer and thicker.
  for (int i = 0; i < 12; ++i) {
    const float angle = kTau * static_cast<float>(i) / 12.0f;
    const float inner = i % 3 == 0 ? 26.0f : 30.0f;
    c.Line({64 + std::cos(angle) * inner, 72 + std::sin(angle) * inner},
           {64 + std::cos(angle) * 33, 72 + std::sin(angle) * 33}, i % 3 == 0 ? 4.0f : 2.5f,
           Hex(0x5A6270));
  }
  // The hand has swept round to the top: no time left.
  c.Fill(
      27, 35, 101, 109,
      [](float x, float y) {
        const float disc = std::hypot(x - 64, y - 72) - 31;
        // Swapping the usual atan2 arguments and negating y makes the angle 0 straight up and
        // positive clockwise, like a clock.
        const float angle = std::atan2(x - 64, -(y - 72));
        // The wedge from 0 to 1.2 radians is a plain inside or outside switch, not a measured
        // distance; the curved edge comes from the disc.
        return std::max(disc, angle > 0.0f && angle < 1.2f ? -1.0f : 1.0f);
      },
      Hex(0xFF8A80, 0.55f));
  c.Line({64, 72}, {64, 42}, 6, Hex(0x2B2F38));
  c.Circle(64, 72, 6, Hex(0x2B2F38));
}

void PaintWater(Canvas& c) {
  ShadedDisc(c, 64, 64, 60, Hex(0x7FD3FF), Hex(0x2F8FE0));
  // A car roof going under.
  c.RoundRect(30, 38, 98, 74, 14, Hex(0x8E1B16));
  c.RoundRect(33, 40, 95, 71, 12, Hex(0xE8453C));
  c.RoundRect(42, 45, 86, 60, 6, Hex(0x2A3E5E));
  c.Fill(
      4, 56, 124, 124,
      [](float x, float y) {
        // The waterline, 5 pixels either side of y = 64. The foam below repeats this formula and
        // must change with it. The water is opaque and painted after the car, which hides the part
        // below the wave.
        const float wave = 64 + std::sin(x * 0.16f) * 5.0f;
        return std::max(wave - y, std::hypot(x - 64, y - 64) - 60);
      },
      [](float, float y) {
        return Mix(Hex(0x4FB3F5), Hex(0x1565C0), std::clamp((y - 56) / 68, 0.0f, 1.0f));
      });
  c.Fill(
      4, 60, 124, 80,
      [](float x, float y) {
        const float wave = 64 + std::sin(x * 0.16f) * 5.0f;
        return std::max(std::fabs(y - wave) - 2.5f, std::hypot(x - 64, y - 64) - 58);
      },
      Hex(0xFFFFFF, 0.85f));
  c.Circle(96, 30, 6, Hex(0xFFFFFF, 0.8f));
  c.Circle(106, 46, 4, Hex(0xFFFFFF, 0.8f));
  c.Circle(24, 40, 5, Hex(0xFFFFFF, 0.8f));
}

void PaintPolice(Canvas& c) {
  for (int i = 0; i < 7; ++i) {
    // In turns, with 0.75 straight up: the rays fan from 0.55 on the left to 0.95 on the right,
    // and the fourth, white, lands exactly on 0.75.
    const float angle = kTau * (0.55f + 0.4f * static_cast<float>(i) / 6.0f);
    const Rgba ray = i < 3 ? Hex(0xFF5252) : (i == 3 ? Hex(0xFFFFFF) : Hex(0x448AFF));
    c.Line({64 + std::cos(angle) * 44, 70 + std::sin(angle) * 44},
           {64 + std::cos(angle) * 60, 70 + std::sin(angle) * 60}, 8, ray);
  }
  c.Fill(
      26, 30, 102, 86,
      [](float x, float y) { return std::max(std::hypot(x - 64, y - 80) - 38, y - 82); },
      Hex(0x1B2330));
  // A dome 4 pixels smaller than the dark one. Both are circles cut flat near y = 80, where the
  // base painted next covers the cut.
  c.Fill(
      30, 34, 98, 82,
      [](float x, float y) { return std::max(std::hypot(x - 64, y - 80) - 34, y - 80); },
      [](float x, float) { return x < 64 ? Hex(0xF0443A) : Hex(0x2F7BEF); });
  c.Fill(
      40, 46, 60, 66, [](float x, float y) { return std::hypot((x - 50) / 0.7f, y - 60) - 9; },
      Hex(0xFFFFFF, 0.55f));
  c.RoundRect(16, 80, 112, 106, 8, Hex(0x1B2330));
  c.RoundRect(20, 84, 108, 102, 5, Hex(0x59657A));
  c.RoundRect(28, 89, 100, 95, 3, Hex(0xFFFFFF, 0.3f));
}

void PaintCrash(Canvas& c) {
  // The first two stars share a turn so that the dark one rims the orange. The yellow one has nine
  // tips and another turn, so its tips do not line up with theirs.
  c.Polygon(Star({64, 64}, 11, 62, 38, 0.1f), Hex(0x8C2A0A));
  c.Polygon(Star({64, 64}, 11, 57, 34, 0.1f), Hex(0xFF7A1A));
  c.Polygon(Star({64, 64}, 9, 40, 24, 0.35f), Hex(0xFFD23F));
  c.Circle(64, 64, 18, Hex(0xFFF6C2));
  c.Text("!", 64, 64, 40, Hex(0xC62828), Hex(0xFFF6C2), 0);
}

}  // namespace baker
