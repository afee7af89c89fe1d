// The minimap's street plan painted into its picture, without a screen: the ground, areas and
// roads where the world has them (roads ending square, soft at their edges), colours
// premultiplied, the picture placed over the plan with a margin, and a new picture only for a
// changed plan or look.
#include "platform/backend/ui/MinimapArt.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/engine/Minimap.h"

namespace backend {
namespace {

using Texel = std::array<int, 4>;

// A road east to west, a block north of it and water south of it, and a road north to south
// whose kerbs fall in the middle of texels.
void Author(engine::Minimap& map) {
  map.groundColor = {0.0f, 0.0f, 1.0f, 1.0f};
  map.blockColor = {0.0f, 1.0f, 0.0f, 1.0f};
  map.waterColor = {0.0f, 1.0f, 1.0f, 0.5f};
  map.roadColor = {1.0f, 0.0f, 0.0f, 1.0f};
  map.roads = {{{-50.0f, 0.0f}, {50.0f, 0.0f}, 10.0f}, {{40.25f, -30.0f}, {40.25f, 30.0f}, 10.0f}};
  map.areas = {{engine::MinimapAreaKind::Block, {10.0f, 10.0f}, {30.0f, 30.0f}},
               {engine::MinimapAreaKind::Water, {-30.0f, -30.0f}, {-10.0f, -10.0f}}};
}

class MinimapArtTest : public ::testing::Test {
 protected:
  MinimapArtTest() { Author(plan); }

  engine::Minimap plan;
};

Texel At(const MinimapArt& art, glm::vec2 world) {
  const glm::vec2 uv = art.Uv(world);
  const int x =
      std::clamp(static_cast<int>(uv.x * static_cast<float>(art.width)), 0, art.width - 1);
  const int y =
      std::clamp(static_cast<int>(uv.y * static_cast<float>(art.height)), 0, art.height - 1);
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(art.width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {art.rgba[i], art.rgba[i + 1], art.rgba[i + 2], art.rgba[i + 3]};
}

TEST_F(MinimapArtTest, TheGroundAreasAndRoadsLieWhereTheWorldHasThem) {
  const MinimapArt art = MinimapArt::Paint(plan);
  const Texel ground{0, 0, 255, 255};
  const Texel road{255, 0, 0, 255};
  const Texel block{0, 255, 0, 255};
  const Texel water{0, 128, 128, 128};  // half see-through, premultiplied
  struct Case {
    const char* where;
    glm::vec2 at;
    Texel texel;
  };
  const Case cases[] = {
      {"on the road", {0.0f, 0.0f}, road},
      {"at its kerb", {-20.0f, 4.6f}, road},
      {"beside it", {0.0f, 6.0f}, ground},
      {"just past its end: it ends square", {53.0f, 0.0f}, ground},
      {"in the block", {20.0f, 20.0f}, block},
      {"in the water", {-20.0f, -20.0f}, water},
      {"in the margin", {-54.0f, 28.0f}, ground},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(At(art, c.at), c.texel);
  }
  // Where a kerb runs through a texel's middle, the texel is half road, half ground.
  const Texel kerb = At(art, {35.3f, -20.0f});
  EXPECT_NEAR(kerb[0], 128, 2);
  EXPECT_NEAR(kerb[2], 128, 2);
}

TEST_F(MinimapArtTest, ThePictureCoversThePlanAndItsMarginAtItsResolution) {
  const MinimapArt art = MinimapArt::Paint(plan);
  // The roads with their half width all round, from (-55, -35) to (55, 35), and 8 m of
  // margin: 126 by 86 m at 2 texels a metre.
  EXPECT_NEAR(art.worldMin.x, -63.0f, 1e-4f);
  EXPECT_NEAR(art.worldMin.y, -43.0f, 1e-4f);
  EXPECT_EQ(art.width, 252);
  EXPECT_EQ(art.height, 172);
  EXPECT_EQ(art.rgba.size(), 252u * 172u * 4u);
  const glm::vec2 southWest = art.Uv(art.worldMin);
  EXPECT_NEAR(southWest.x, 0.0f, 1e-5f);
  EXPECT_NEAR(southWest.y, 1.0f, 1e-5f) << "the north edge is the picture's top";
  const glm::vec2 northEast = art.Uv(art.worldMin + art.worldSize);
  EXPECT_NEAR(northEast.x, 1.0f, 1e-5f);
  EXPECT_NEAR(northEast.y, 0.0f, 1e-5f);
}

TEST_F(MinimapArtTest, APlanIsPaintedAgainOnlyWhenItsRoadsAreasOrColoursChange) {
  engine::Minimap same;
  engine::Minimap moved;
  engine::Minimap recoloured;
  engine::Minimap fewer;
  for (engine::Minimap* map : {&same, &moved, &recoloured, &fewer}) {
    Author(*map);
  }
  same.centre = {40.0f, 12.0f};
  same.headingDegrees = 75.0f;
  same.markers = {{engine::MinimapMarkerKind::Rival, {1.0f, 2.0f}, false}};
  EXPECT_EQ(MinimapArt::KeyOf(plan), MinimapArt::KeyOf(same)) << "the view is drawn over it";
  moved.roads[0].to.x = 60.0f;
  recoloured.waterColor.a = 0.6f;
  fewer.areas.pop_back();
  for (const engine::Minimap* changed : {&moved, &recoloured, &fewer}) {
    EXPECT_NE(MinimapArt::KeyOf(plan), MinimapArt::KeyOf(*changed));
  }
}

}  // namespace
}  // namespace backend
