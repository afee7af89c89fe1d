#include "platform/backend/ui/HudPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "platform/backend/render/MipChain.h"
#include "platform/engine/Color.h"
#include "platform/engine/DirectionArrow.h"
#include "platform/engine/Minimap.h"

namespace backend {
namespace {

// Reference units.
constexpr float kMapBorder = 2.0f;
constexpr float kPathWidth = 4.0f;
constexpr float kPlayerSize = 9.0f;
constexpr float kObjectiveRadius = 7.0f;
constexpr float kCarRadius = 5.0f;
constexpr float kOutline = 2.0f;

const ImU32 kShade = IM_COL32(10, 14, 24, 230);
const ImU32 kEdge = IM_COL32(255, 255, 255, 150);

ImTextureID TextureId(GLuint texture) {
  return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

ImU32 ToImColor(const engine::Color& color) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
             std::clamp(color.b, 0.0f, 1.0f), std::clamp(color.a, 0.0f, 1.0f)));
}

// Map points (x right, y up, 1 at the map's half width) to pixels and back to the map's rim.
struct MapView {
  ImVec2 centre;
  float half = 1.0f;    // pixels per map unit
  float aspect = 1.0f;  // height over width

  ImVec2 Pixel(const glm::vec2& map) const {
    return {centre.x + map.x * half, centre.y - map.y * half};
  }
  // The point kept inside the map by margin pixels, towards where it lies: pinned to the edge
  // of the map shrunk by the margin.
  glm::vec2 Pinned(const glm::vec2& map, float margin) const {
    const float inset = margin / half;
    const float shrink = std::max(1.0f - inset, 0.01f);
    return engine::Minimap::PinToEdge(map / shrink, std::max(aspect - inset, 0.01f) / shrink) *
           shrink;
  }
};

void PaintPath(ImDrawList& list, const engine::Minimap& map, const MapView& view, float px) {
  if (map.path.size() < 2) {
    return;
  }
  std::vector<ImVec2> points;
  points.reserve(map.path.size());
  for (const glm::vec2& point : map.path) {
    points.push_back(view.Pixel(map.ToMap(point)));
  }
  list.AddPolyline(points.data(), static_cast<int>(points.size()), ToImColor(map.pathColor), 0,
                   kPathWidth * px);
}

void PaintPlayer(ImDrawList& list, ImVec2 at, ImU32 color, float px) {
  const float s = kPlayerSize * px;
  const ImVec2 tip{at.x, at.y - s * 1.2f};
  const ImVec2 right{at.x + s * 0.85f, at.y + s};
  const ImVec2 left{at.x - s * 0.85f, at.y + s};
  list.AddTriangleFilled(tip, right, left, color);
  list.AddTriangle(tip, right, left, kShade, kOutline * px * 0.75f);
}

void PaintMarkers(ImDrawList& list, const engine::Minimap& map, const MapView& view, float px) {
  for (const engine::Minimap::Marker& marker : map.markers) {
    glm::vec2 point = map.ToMap(marker.position);
    const float radius =
        (marker.kind == engine::MinimapMarkerKind::Objective ? kObjectiveRadius : kCarRadius) * px;
    if (marker.pinned) {
      point = view.Pinned(point, radius + kOutline * px);
    } else if (!engine::Minimap::OnMap(point, view.aspect)) {
      continue;
    }
    const ImVec2 at = view.Pixel(point);
    switch (marker.kind) {
      case engine::MinimapMarkerKind::Player:
        PaintPlayer(list, at, ToImColor(map.playerColor), px);
        break;
      case engine::MinimapMarkerKind::Objective:
        list.AddCircleFilled(at, radius + kOutline * px, IM_COL32(255, 255, 255, 255));
        list.AddCircleFilled(at, radius, ToImColor(map.objectiveColor));
        break;
      case engine::MinimapMarkerKind::Rival:
      case engine::MinimapMarkerKind::Police: {
        const bool police = marker.kind == engine::MinimapMarkerKind::Police;
        list.AddCircleFilled(at, radius + kOutline * px * 0.75f, kShade);
        list.AddCircleFilled(at, radius, ToImColor(police ? map.policeColor : map.rivalColor));
        break;
      }
    }
  }
}

// The first mip level a plan of texelsPerMetre samples in a map drawn at pixelsPerMetre.
int FirstLevel(float texelsPerMetre, float pixelsPerMetre) {
  return pixelsPerMetre > 0.0f ? CoarsestSampledLevel(texelsPerMetre / pixelsPerMetre) : 0;
}

}  // namespace

const HudPainter::Plan& HudPainter::PlanOf(const engine::Minimap& map, float pixelsPerMetre) {
  const std::uint64_t key = MinimapArt::KeyOf(map);
  Plan& plan = plans_[key];
  const float texelsPerMetre =
      static_cast<float>(plan.placement.width) / plan.placement.worldSize.x;
  if (plan.texture != 0 && plan.firstLevel <= FirstLevel(texelsPerMetre, pixelsPerMetre)) {
    return plan;
  }
  MinimapArt art = MinimapArt::Paint(map);
  plan.firstLevel = FirstLevel(static_cast<float>(art.width) / art.worldSize.x, pixelsPerMetre);
  plan.texture =
      textures_.AddPainted(key, art.rgba, art.width, art.height, plan.firstLevel).texture;
  // Assigning {} would keep the vector's capacity: the pixels live on in the texture alone.
  std::vector<std::uint8_t>().swap(art.rgba);
  plan.placement = std::move(art);
  return plan;
}

void HudPainter::PaintMinimap(ImDrawList& list, const engine::Minimap& map, ImVec2 min, ImVec2 max,
                              float px) {
  const float width = max.x - min.x;
  const float height = max.y - min.y;
  if (width <= 0.0f || height <= 0.0f) {
    return;
  }
  const MapView view{
      {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}, width * 0.5f, height / width};
  // The map's corners from the top left, clockwise, as the picture lies under them.
  const Plan& plan = PlanOf(map, width / map.span);
  const auto uv = [&](float x, float y) {
    const glm::vec2 at = plan.placement.Uv(map.ToWorld({x, y * view.aspect}));
    return ImVec2(at.x, at.y);
  };
  list.AddImageQuad(TextureId(plan.texture), min, ImVec2(max.x, min.y), max, ImVec2(min.x, max.y),
                    uv(-1, 1), uv(1, 1), uv(1, -1), uv(-1, -1));
  list.PushClipRect(min, max, true);
  PaintPath(list, map, view, px);
  PaintMarkers(list, map, view, px);
  list.PopClipRect();
  list.AddRect(min, max, kEdge, 0.0f, 0, kMapBorder * px);
}

void HudPainter::PaintDirectionArrow(ImDrawList& list, const engine::DirectionArrow& arrow,
                                     ImVec2 min, ImVec2 max) {
  const ImVec2 centre{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
  const float size = std::min(max.x - min.x, max.y - min.y) * 0.5f;
  if (size <= 0.0f) {
    return;
  }
  const float angle = glm::radians(arrow.angleDegrees);
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  // A navigation arrow pointing up the screen (y grows downwards), turned clockwise.
  const auto place = [&](float x, float y) {
    return ImVec2(centre.x + (x * c - y * s) * size, centre.y + (x * s + y * c) * size);
  };
  const std::array<ImVec2, 4> outline = {place(0.0f, -0.95f), place(0.72f, 0.8f),
                                         place(0.0f, 0.42f), place(-0.72f, 0.8f)};
  // The shape is not convex: two convex halves, filled without the anti-aliased fringe that
  // would show their seam; the outline smooths the edge.
  const ImDrawListFlags flags = list.Flags;
  list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  const ImU32 color = ToImColor(arrow.color);
  list.AddTriangleFilled(outline[0], outline[1], outline[2], color);
  list.AddTriangleFilled(outline[0], outline[2], outline[3], color);
  list.Flags = flags;
  list.AddPolyline(outline.data(), static_cast<int>(outline.size()), kShade, ImDrawFlags_Closed,
                   std::max(1.5f, size * 0.08f));
}

}  // namespace backend
