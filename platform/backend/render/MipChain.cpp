/*
 * Shrinks an RGBA picture by one mipmap step with a 2x2 box filter, and works out how far down its
 * chain a texture may start.
 */
#include "platform/backend/render/MipChain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace backend {

MipLevel HalfSize(const unsigned char* rgba, int width, int height) {
  MipLevel level{std::max(1, width / 2), std::max(1, height / 2), {}};
  level.rgba.resize(static_cast<std::size_t>(level.width) * level.height * 4);
  const auto at = [&](int x, int y, int c) {
    return static_cast<unsigned>(rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c]);
  };
  for (int y = 0; y < level.height; ++y) {
    // An odd last row or column, or a side already 1 pixel, stays within the level above.
    const int y0 = std::min(2 * y, height - 1);
    const int y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < level.width; ++x) {
      const int x0 = std::min(2 * x, width - 1);
      // At width 5 the new level is 2 wide and reads columns 0 to 3; at width 1 both columns are
      // 0, counted twice.
      const int x1 = std::min(2 * x + 1, width - 1);
      for (int c = 0; c < 4; ++c) {
        const unsigned sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
        // Adding 2 rounds to nearest: a sum of 7 gives 2.
        level.rgba[(static_cast<std::size_t>(y) * level.width + x) * 4 + c] =
            static_cast<unsigned char>((sum + 2) / 4);
      }
    }
  }
  return level;
}

int CoarsestSampledLevel(float texelsPerPixel) {
  // At 5 texels a pixel log2 is 2.32, so level 2, which has 1.25 texels a pixel; level 3 would
  // have 0.625.
  return texelsPerPixel > 1.0f ? static_cast<int>(std::floor(std::log2(texelsPerPixel))) : 0;
}

}  // namespace backend
