// The mipmap levels made on the CPU: each pixel the rounded mean of the 2x2 above it, odd sides
// and 1-pixel sides kept within the level above, and GL's sizes from a picture down to 1x1.
#include "platform/backend/render/MipChain.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace backend {
namespace {

TEST(MipChainTest, EachPixelIsTheMeanOfTheTwoByTwoAboveIt) {
  // 4x2: a red pair, a clear pair beside it.
  const std::vector<unsigned char> picture = {
      255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0,
      255, 0, 0, 255, 0,   0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 0,
  };
  const MipLevel level = HalfSize(picture.data(), 4, 2);
  EXPECT_EQ(level.width, 2);
  EXPECT_EQ(level.height, 1);
  EXPECT_EQ(level.rgba, (std::vector<unsigned char>{191, 0, 0, 191, 0, 0, 0, 0}))
      << "three quarters red, premultiplied; the clear pixels lend no colour";

  // 3x1: the odd column is left out, the single row is its own pair.
  const std::vector<unsigned char> row = {10, 20, 30, 40, 30, 40, 50, 60, 250, 250, 250, 250};
  const MipLevel half = HalfSize(row.data(), 3, 1);
  EXPECT_EQ(half.width, 1);
  EXPECT_EQ(half.height, 1);
  EXPECT_EQ(half.rgba, (std::vector<unsigned char>{20, 30, 40, 50}));
}

TEST(MipChainTest, TheLevelsRunDownToOnePixelAtGlsSizes) {
  std::vector<unsigned char> picture(256 * 180 * 4, 200);
  std::vector<std::pair<int, int>> sizes;
  MipLevel level{256, 180, picture};
  while (level.width > 1 || level.height > 1) {
    level = HalfSize(level.rgba.data(), level.width, level.height);
    sizes.emplace_back(level.width, level.height);
    EXPECT_EQ(level.rgba.size(), static_cast<std::size_t>(level.width * level.height * 4));
  }
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{
                       {128, 90}, {64, 45}, {32, 22}, {16, 11}, {8, 5}, {4, 2}, {2, 1}, {1, 1}}));
  EXPECT_EQ(level.rgba, (std::vector<unsigned char>{200, 200, 200, 200})) << "a flat colour stays";
}

}  // namespace
}  // namespace backend
