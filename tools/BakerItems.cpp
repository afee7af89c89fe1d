// The inventory items' icons (nitro, armour, bullets, rifle) and the daily reward's gift.
#include <algorithm>
#include <cmath>

#include "tools/BakerPictures.h"

namespace baker {

void PaintNitro(Canvas& c) {
  // A blue bottle with a flame from its nozzle.
  c.Polygon({{64, 2}, {84, 30}, {78, 26}, {88, 44}, {64, 36}, {40, 44}, {50, 26}, {44, 30}},
            Hex(0xFF8A1E));
  // The flame goes first: the nozzle covers its middle, and the bottle then covers the nozzle's
  // lower end.
  c.Polygon({{64, 12}, {76, 32}, {64, 28}, {52, 32}}, Hex(0xFFE066));
  c.RoundRect(54, 30, 74, 46, 4, Hex(0x2B2F38));
  c.RoundRect(34, 42, 94, 124, 18, Hex(0x0B2E66));
  c.Fill(
      38, 44, 90, 120,
      [](float x, float y) { return RoundRectDistance(x, y, 38, 44, 90, 120, 15); },
      [](float x, float) {
        // Shaded from left to right, 0 at x = 38 and 1 at x = 90, so the bottle looks round.
        return Mix(Hex(0x5FB4FF), Hex(0x1554C4), std::clamp((x - 38) / 52, 0.0f, 1.0f));
      });
  c.RoundRect(38, 70, 90, 96, 3, Hex(0xF2F5FA));
  c.Text("N2O", 64, 83, 20, Hex(0xD9381E), Hex(0xF2F5FA), 0);
  // Painted after the label so that the shine runs across it too.
  c.RoundRect(44, 50, 52, 112, 4, Hex(0xFFFFFF, 0.35f));
}

void PaintArmor(Canvas& c) {
  // A steel shield with a gold rim.
  const auto shield = [](float grow) {
    // Positive grow pushes the corners outwards, negative pulls them in, by that many pixels in x
    // or y. With -12 the top drops to 18 and the point rises to 112, inside the Fill box below.
    return std::vector<Point>{{64, 6 - grow},   {112 + grow, 22 - grow}, {108 + grow, 70},
                              {64, 124 + grow}, {20 - grow, 70},         {16 - grow, 22 - grow}};
  };
  c.Polygon(shield(2), Hex(0x7A5408));
  c.Polygon(shield(-4), Hex(0xF2B632));
  // The outline is built anew for each distance asked for, which is simple but costs a vector per
  // call.
  c.Fill(
      24, 18, 104, 116, [&](float x, float y) { return PolygonDistance(x, y, shield(-12)); },
      [](float x, float) {
        return Mix(Hex(0xDDE4EC), Hex(0x7D8A99), std::clamp((x - 24) / 80, 0.0f, 1.0f));
      });
  c.Line({64, 22}, {64, 106}, 8, Hex(0xF2B632));
  c.Line({32, 52}, {96, 52}, 8, Hex(0xF2B632));
}

void PaintBullet(Canvas& c) {
  // Three brass cartridges side by side.
  for (const float x : {34.0f, 64.0f, 94.0f}) {
    // Cartridges stand 30 pixels apart and are 26 wide, leaving gaps of 4. The brass is 2 pixels
    // narrower on both sides, which leaves the dark rim.
    c.RoundRect(x - 13, 54, x + 13, 120, 3, Hex(0x6B4706));
    c.Fill(
        x - 11, 56, x + 11, 118,
        [x](float px, float py) { return RoundRectDistance(px, py, x - 11, 56, x + 11, 118, 2); },
        [x](float px, float) {
          return Mix(Hex(0xFFE08A), Hex(0xC8860E), std::clamp((px - x + 11) / 22, 0.0f, 1.0f));
        });
    // An ogive: the overlap of two large circles, pointed at the top.
    c.Fill(
        x - 13, 16, x + 13, 58,
        [x](float px, float py) {
          // The circle centred on the left bounds the right side, and the other way round. At y =
          // 58 they reach x + 12 and x - 12, and they cross at y = 22, because 60 squared less 48
          // squared is 36 squared.
          const float left = std::hypot(px - (x - 48), py - 58) - 60;
          const float right = std::hypot(px - (x + 48), py - 58) - 60;
          // The last term cuts the overlap flat at y = 58, or it would go on below as a mirror
          // image.
          return std::max({left, right, py - 58});
        },
        [x](float px, float) {
          return Mix(Hex(0xF0A878), Hex(0x9C4A22), std::clamp((px - x + 12) / 24, 0.0f, 1.0f));
        });
    c.RoundRect(x - 13, 108, x + 13, 114, 2, Hex(0x8A5C0A));
  }
}

void PaintRifle(Canvas& c) {
  // A rifle laid across the icon: wooden stock, dark barrel and a scope.
  c.Polygon({{6, 86}, {40, 70}, {56, 70}, {56, 86}, {30, 112}, {10, 112}}, Hex(0x5B3311));
  // The lighter wood sits inside the dark outline; the metal body then covers the front end of
  // both.
  c.Polygon({{10, 88}, {40, 74}, {52, 74}, {52, 84}, {28, 106}, {14, 106}}, Hex(0xA8642A));
  c.RoundRect(50, 64, 100, 80, 4, Hex(0x2B2F38));
  c.RoundRect(96, 68, 124, 74, 2, Hex(0x2B2F38));
  c.RoundRect(64, 80, 74, 100, 3, Hex(0x2B2F38));
  c.RoundRect(58, 44, 96, 58, 7, Hex(0x1B1E24));
  c.RoundRect(62, 47, 92, 53, 3, Hex(0x5A6270));
  // Bridges the gap between the scope, which ends at y = 58, and the body, which starts at 64.
  c.RoundRect(70, 56, 76, 66, 2, Hex(0x1B1E24));
}

void PaintGift(Canvas& c) {
  c.RoundRect(14, 50, 114, 122, 8, Hex(0x8E1B16));
  c.RoundRect(18, 52, 110, 118, 6, Hex(0xE8453C));
  // The lid overlaps the box by 6 pixels and is wider, so it must follow it. The ribbon then
  // crosses both.
  c.RoundRect(8, 34, 120, 56, 6, Hex(0xB32822));
  c.RoundRect(54, 34, 74, 120, 2, Hex(0xFFD23F));
  c.Line({64, 34}, {36, 10}, 10, Hex(0xFFD23F));
  c.Line({64, 34}, {92, 10}, 10, Hex(0xFFD23F));
  // The knot hides where the two loops of the bow meet.
  c.Circle(64, 34, 9, Hex(0xF0A020));
  c.RoundRect(24, 58, 32, 110, 4, Hex(0xFFFFFF, 0.25f));
}

}  // namespace baker
