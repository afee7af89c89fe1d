// Paints the HUD's drawn widgets into a Dear ImGui draw list: the minimap (its street plan, a
// picture painted once per plan and drawn as one quad turned with the view, then the way to
// drive and the markers, the objective kept on the edge) and the direction arrow turned to its
// angle. Rectangles are in pixels; px is the pixels per reference unit, which line widths and
// marker sizes follow. Keeps the street plans' pictures for the renderer's life, without the
// mip levels finer than the map is drawn at.
#pragma once

#include <cstdint>
#include <unordered_map>

#include <imgui.h>

#include "platform/backend/render/TextureCache.h"
#include "platform/backend/ui/MinimapArt.h"

namespace engine {
class DirectionArrow;
class Minimap;
}  // namespace engine

namespace backend {

class HudPainter {
 public:
  explicit HudPainter(TextureCache& textures) : textures_(textures) {}

  void PaintMinimap(ImDrawList& list, const engine::Minimap& map, ImVec2 min, ImVec2 max, float px);
  static void PaintDirectionArrow(ImDrawList& list, const engine::DirectionArrow& arrow, ImVec2 min,
                                  ImVec2 max);

 private:
  // A painted street plan: its texture, the finest mip level of the picture it holds, and
  // where it lies in the world (no pixels kept).
  struct Plan {
    GLuint texture = 0;
    int firstLevel = 0;
    MinimapArt placement;
  };
  // The plan's texture holds the levels a map drawn at the pixels per metre samples; drawn
  // larger later, the plan is painted again.
  const Plan& PlanOf(const engine::Minimap& map, float pixelsPerMetre);

  TextureCache& textures_;
  std::unordered_map<std::uint64_t, Plan> plans_;
};

}  // namespace backend
