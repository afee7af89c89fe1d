// Paints the HUD's drawn widgets into a Dear ImGui draw list: the minimap (its ground, areas
// and roads turned with the view, the way to drive, then the markers, the objective kept on
// the edge) and the direction arrow turned to its angle. Rectangles are in pixels; px is the
// pixels per reference unit, which line widths and marker sizes follow.
#pragma once

#include <imgui.h>

namespace engine {
class DirectionArrow;
class Minimap;
}  // namespace engine

namespace backend {

void PaintMinimap(ImDrawList& list, const engine::Minimap& map, ImVec2 min, ImVec2 max, float px);
void PaintDirectionArrow(ImDrawList& list, const engine::DirectionArrow& arrow, ImVec2 min,
                         ImVec2 max);

}  // namespace backend
