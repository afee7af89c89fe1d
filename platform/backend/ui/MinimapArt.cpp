/*
 * Rasterises the street plan on the CPU into 8-bit RGBA. Paint takes the plan's bounds, settles
 * the resolution and size from them, then runs PaintBand and StoreBand in turn for one band of
 * rows after another. Both work on one Canvas, which holds the band's floating-point colours and
 * converts between texels and world points. Colours stay in straight alpha while they are blended
 * and are multiplied by alpha as they are stored. Uv relies on the worldMin and worldSize that
 * Paint leaves behind, and KeyOf hashes the same plan data that the painting reads.
 */
#include "platform/backend/ui/MinimapArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/Minimap.h"

namespace backend {
namespace {

// Bounds the memory for floating-point colours: at a width of 2048 texels a band takes 64 * 2048 *
// 16 bytes, 2 MiB, where a square picture of that side would take 64 MiB.
constexpr int kBandRows = 64;

// The clamp keeps the products in StoreBand between 0 and 1, so that they fit a byte once scaled
// by 255.
glm::vec4 Straight(const engine::Color& color) {
  return glm::clamp(glm::vec4(color.r, color.g, color.b, color.a), 0.0f, 1.0f);
}

// Returns a reference into the map, valid as long as the map is. Block, and a value outside the
// listed kinds, gets the block colour.
const engine::Color& AreaColor(const engine::Minimap& map, engine::MinimapAreaKind kind) {
  switch (kind) {
    case engine::MinimapAreaKind::Lot:
      return map.lotColor;
    case engine::MinimapAreaKind::Park:
      return map.parkColor;
    case engine::MinimapAreaKind::Water:
      return map.waterColor;
    case engine::MinimapAreaKind::Block:
      break;
  }
  return map.blockColor;
}

// How far the point lies inside a road's rectangle (negative outside): the road ends square
// where its centre line ends, as the town's roads do at their crossings.
float DepthInRoad(glm::vec2 point, const engine::Minimap::Road& road) {
  // For a road from (0, 0) to (10, 0) of width 4, the point (3, 1) has s = 3 and across = 1. It is
  // 3 from the nearer end and 1 from the side, so the depth is 1. The point (12, 0) is 2 past the
  // end and gives -2.
  const glm::vec2 along = road.to - road.from;
  const float length = glm::length(along);
  // A road whose ends coincide has no direction, and dividing by its length would give NaN. An
  // arbitrary unit vector will do, as the depth then cannot exceed zero.
  const glm::vec2 unit = length > 0.0f ? along / length : glm::vec2(1.0f, 0.0f);
  const glm::vec2 offset = point - road.from;
  const float s = glm::dot(offset, unit);
  // The cross product with a unit vector is the distance from the centre line, whichever side the
  // point is on.
  const float across = std::abs(offset.x * unit.y - offset.y * unit.x);
  return -std::max(std::max(-s, s - length), across - road.width * 0.5f);
}

// A band of the picture's rows being painted, in straight-alpha colours, with the texels a
// world rectangle covers in it and the world point at a texel's centre. The picture is painted
// band by band, so its floating-point colours are never held whole.
struct Canvas {
  // Held by reference, so the corner, size and width that Paint fills in after creating the canvas
  // are seen here.
  MinimapArt& art;
  float texelsPerMetre = MinimapArt::kTexelsPerMetre;
  int firstRow = 0;
  int rows = 0;
  std::vector<glm::vec4> texels;

  // The half texel moves from a texel's corner to its centre. Rows run down while world y runs up,
  // so y is taken from the top edge: with the top at 8 and 2 texels per metre, row 0 lies at 7.75.
  glm::vec2 WorldAt(int x, int y) const {
    return {art.worldMin.x + (static_cast<float>(x) + 0.5f) / texelsPerMetre,
            art.worldMin.y + art.worldSize.y - (static_cast<float>(y) + 0.5f) / texelsPerMetre};
  }
  // Calls paint(texel, world point) for every texel of the band whose centre may lie in the
  // rectangle.
  template <typename Paint>
  void Over(glm::vec2 low, glm::vec2 high, Paint&& paint) {
    // The range is rounded outwards and may take in texels just outside the rectangle, so the
    // paint callbacks test the point themselves. It is then cut to the picture and the band; a
    // rectangle that misses the band leaves y0 above y1 and paints nothing.
    const int x0 = std::max(0, static_cast<int>((low.x - art.worldMin.x) * texelsPerMetre));
    const int x1 = std::min(
        art.width - 1, static_cast<int>(std::ceil((high.x - art.worldMin.x) * texelsPerMetre)));
    const float top = art.worldMin.y + art.worldSize.y;
    const int y0 = std::max(firstRow, static_cast<int>((top - high.y) * texelsPerMetre));
    const int y1 =
        std::min(firstRow + rows - 1, static_cast<int>(std::ceil((top - low.y) * texelsPerMetre)));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        // The texels hold the current band alone, so the row counts from firstRow.
        paint(texels[static_cast<std::size_t>(y - firstRow) * static_cast<std::size_t>(art.width) +
                     static_cast<std::size_t>(x)],
              WorldAt(x, y));
      }
    }
  }
};

// Starts from inverted extremes, so the first road or area replaces them.
void Bounds(const engine::Minimap& map, glm::vec2& low, glm::vec2& high) {
  low = glm::vec2(std::numeric_limits<float>::max());
  high = glm::vec2(std::numeric_limits<float>::lowest());
  for (const engine::Minimap::Road& road : map.roads) {
    // Half the width is added on both axes, which is enough for a road at any angle.
    const float half = road.width * 0.5f;
    low = glm::min(low, glm::min(road.from, road.to) - half);
    high = glm::max(high, glm::max(road.from, road.to) + half);
  }
  for (const engine::Minimap::Area& area : map.areas) {
    low = glm::min(low, glm::min(area.min, area.max));
    high = glm::max(high, glm::max(area.min, area.max));
  }
  // Still inverted means the plan is empty. It becomes a point at the origin, and the margins make
  // that 16 by 16 metres, so Paint has no zero size to divide by.
  if (low.x > high.x) {
    low = high = glm::vec2(0.0f);
  }
  low -= MinimapArt::kMarginMetres;
  high += MinimapArt::kMarginMetres;
}

// FNV-1a: the running key carries over from call to call, so the order of the calls is part of the
// result.
void Mix(std::uint64_t& key, const void* bytes, std::size_t count) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < count; ++i) {
    key = (key ^ p[i]) * 1099511628211ull;
  }
}

void Mix(std::uint64_t& key, const engine::Color& color) {
  const float values[] = {color.r, color.g, color.b, color.a};
  Mix(key, values, sizeof values);
}

// Needs firstRow and rows set for the band. Areas replace what lies beneath, alpha included, so
// the later of two overlapping areas wins; roads are blended in last.
void PaintBand(Canvas& canvas, const engine::Minimap& map) {
  canvas.texels.assign(
      static_cast<std::size_t>(canvas.art.width) * static_cast<std::size_t>(canvas.rows),
      Straight(map.groundColor));
  for (const engine::Minimap::Area& area : map.areas) {
    const glm::vec2 a = glm::min(area.min, area.max);
    const glm::vec2 b = glm::max(area.min, area.max);
    const glm::vec4 color = Straight(AreaColor(map, area.kind));
    canvas.Over(a, b, [&](glm::vec4& texel, glm::vec2 at) {
      if (at.x >= a.x && at.x <= b.x && at.y >= a.y && at.y <= b.y) {
        texel = color;
      }
    });
  }
  const glm::vec4 roadColor = Straight(map.roadColor);
  for (const engine::Minimap::Road& road : map.roads) {
    const float half = road.width * 0.5f;
    // The soft edge extends half a texel outside the road; one texel of reach covers it.
    const float reach = half + 1.0f / canvas.texelsPerMetre;
    // Soft edges: a texel half on the road is half road.
    canvas.Over(glm::min(road.from, road.to) - reach, glm::max(road.from, road.to) + reach,
                [&](glm::vec4& texel, glm::vec2 at) {
                  // Turns depth into coverage: at 2 texels per metre, a centre on the edge gives
                  // 0.5, one 0.1 m inside gives 0.7 and one 0.25 m outside gives 0.
                  const float inside = DepthInRoad(at, road) * canvas.texelsPerMetre + 0.5f;
                  texel = glm::mix(texel, roadColor, std::clamp(inside, 0.0f, 1.0f));
                });
  }
}

// Writes into the band's place in rgba, which must already have the full picture's size.
void StoreBand(const Canvas& canvas, std::vector<std::uint8_t>& rgba) {
  const std::size_t start =
      static_cast<std::size_t>(canvas.firstRow) * static_cast<std::size_t>(canvas.art.width) * 4;
  for (std::size_t i = 0; i < canvas.texels.size(); ++i) {
    const glm::vec4& c = canvas.texels[i];
    // Multiplied after blending, since PaintBand mixes straight colours. Full red at alpha 0.5 is
    // stored as 128, 0, 0, 128.
    const float premultiplied[] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    for (int k = 0; k < 4; ++k) {
      rgba[start + i * 4 + static_cast<std::size_t>(k)] =
          static_cast<std::uint8_t>(std::lround(premultiplied[k] * 255.0f));
    }
  }
}

}  // namespace

MinimapArt MinimapArt::Paint(const engine::Minimap& map) {
  MinimapArt art;
  glm::vec2 low;
  glm::vec2 high;
  Bounds(map, low, high);
  art.worldMin = low;
  art.worldSize = high - low;
  Canvas canvas{art, kTexelsPerMetre, 0, 0, {}};
  // At least 16 because of the margins. Up to 1024 m the full 2 texels per metre fit in kMaxSide;
  // a plan 2048 m long is painted at 1.
  const float longest = std::max(art.worldSize.x, art.worldSize.y);
  canvas.texelsPerMetre = std::min(kTexelsPerMetre, static_cast<float>(kMaxSide) / longest);
  art.width = std::max(1, static_cast<int>(std::ceil(art.worldSize.x * canvas.texelsPerMetre)));
  art.height = std::max(1, static_cast<int>(std::ceil(art.worldSize.y * canvas.texelsPerMetre)));
  // Whole texels: the picture reaches a little further north and east than the margin.
  art.worldSize = glm::vec2(art.width, art.height) / canvas.texelsPerMetre;
  art.rgba.resize(static_cast<std::size_t>(art.width) * static_cast<std::size_t>(art.height) * 4);
  // The last band takes the rows that remain: a height of 150 is painted as 64, 64 and 22.
  for (canvas.firstRow = 0; canvas.firstRow < art.height; canvas.firstRow += kBandRows) {
    canvas.rows = std::min(kBandRows, art.height - canvas.firstRow);
    PaintBand(canvas, map);
    StoreBand(canvas, art.rgba);
  }
  return art;
}

std::uint64_t MinimapArt::KeyOf(const engine::Minimap& map) {
  std::uint64_t key = 14695981039346656037ull;
  // A road and an area both add five floats, so without the counts a road could hash the same as
  // an area with equal numbers.
  const std::size_t counts[] = {map.roads.size(), map.areas.size()};
  Mix(key, counts, sizeof counts);
  for (const engine::Minimap::Road& road : map.roads) {
    const float values[] = {road.from.x, road.from.y, road.to.x, road.to.y, road.width};
    Mix(key, values, sizeof values);
  }
  for (const engine::Minimap::Area& area : map.areas) {
    const float values[] = {static_cast<float>(area.kind), area.min.x, area.min.y, area.max.x,
                            area.max.y};
    Mix(key, values, sizeof values);
  }
  // The fixed order makes two swapped colours give different input to the hash.
  for (const engine::Color* color : {&map.groundColor, &map.blockColor, &map.lotColor,
                                     &map.parkColor, &map.waterColor, &map.roadColor}) {
    Mix(key, *color);
  }
  return key;
}

// Not clamped: a point outside the picture gives values below 0 or above 1. With worldMin (-8, -8)
// and worldSize (16, 16), the point (0, 4) gives (0.5, 0.25).
glm::vec2 MinimapArt::Uv(const glm::vec2& world) const {
  return {(world.x - worldMin.x) / worldSize.x, (worldMin.y + worldSize.y - world.y) / worldSize.y};
}

}  // namespace backend
