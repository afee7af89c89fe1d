// The pictures of the house advertisements, drawn with Dear ImGui's draw lists in the colours
// of their authored palette: the parking puzzle game we advertise, as a top-down car park
// whose car drives into its bay as the advertisement plays. Pixels, origin top left.
#pragma once

#include <imgui.h>

#include "platform/backend/ui/HouseAdContent.h"

namespace backend {

enum class CarHeading { Horizontal, Vertical };

// A small top-down car centred on the point; length is along its heading.
void DrawTopDownCar(ImDrawList& list, const CarParkPalette& palette, ImVec2 centre, float length,
                    CarHeading heading, ImU32 body);

// The car park filling the box; progress 0..1 moves the player's car from the lane into the
// free bay, time makes the bay's arrow bob.
void DrawCarPark(ImDrawList& list, const CarParkPalette& palette, ImVec2 min, ImVec2 max,
                 float progress, double time);

// The game's icon: a tile with the player's car parked on it.
void DrawGameIcon(ImDrawList& list, const CarParkPalette& palette, ImVec2 min, ImVec2 max);

// A soft vertical gradient over the box.
void DrawGradient(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 top, ImU32 bottom);

}  // namespace backend
