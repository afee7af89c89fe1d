// The mipmap levels of a picture, made on the CPU: each level averages 2x2 pixels of the one
// above it, as a driver's own mipmaps do, at GL's sizes (half of the level above, rounded down,
// never below 1). A software driver's glGenerateMipmap blits every level through a shader and
// costs milliseconds a picture; this costs microseconds. Pure, no GL.
#pragma once

#include <vector>

namespace backend {

struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;  // 4 bytes a pixel, row 0 first
};

// The level below a level of width x height RGBA pixels (premultiplied, so transparent pixels
// lend no colour); a 1x1 level has none below it and gives itself.
MipLevel HalfSize(const unsigned char* rgba, int width, int height);

// The coarsest level that still has a texel for every pixel a picture is drawn over, at
// texelsPerPixel of its level 0 (1 or less, or not a number: level 0). Linear filtering between
// mipmaps samples only that level and those below it, so a texture may start there.
int CoarsestSampledLevel(float texelsPerPixel);

}  // namespace backend
