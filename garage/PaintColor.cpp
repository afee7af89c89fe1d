/*
 * Compares two colours by squared distance: 0.001 off in one channel gives 1e-6, so they differ.
 */
#include "garage/PaintColor.h"

bool SameColor(const engine::Color& a, const engine::Color& b) {
  constexpr float kTolerance = 9.99999944e-11f;
  const float r = a.r - b.r;
  const float g = a.g - b.g;
  const float bl = a.b - b.b;
  const float al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al < kTolerance;
}
