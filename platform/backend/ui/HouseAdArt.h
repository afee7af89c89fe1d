// The pictures of the house advertisements, drawn with Dear ImGui's draw lists: the parking
// puzzle game we advertise, as a top-down car park whose car drives into its bay as the
// advertisement plays. Pixels, origin top left.
#pragma once

#include <imgui.h>

namespace backend {

enum class CarHeading { Horizontal, Vertical };

// A small top-down car centred on the point; length is along its heading.
void DrawTopDownCar(ImDrawList& list, ImVec2 centre, float length, CarHeading heading, ImU32 body);

// The car park filling the box; progress 0..1 moves the player's car from the lane into the
// free bay, time makes the bay's arrow bob.
void DrawCarPark(ImDrawList& list, ImVec2 min, ImVec2 max, float progress, double time);

// The game's icon: a yellow tile with a red car parked on it.
void DrawGameIcon(ImDrawList& list, ImVec2 min, ImVec2 max);

// A soft vertical gradient over the box.
void DrawGradient(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 top, ImU32 bottom);

}  // namespace backend
