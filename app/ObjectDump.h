// Prints object trees, one object per line, for scripts and for people:
//   PATH  shown|hidden  [Component, ...]  interactable|not-interactable  VALUE  "text"
// The button column appears only on objects with a button, the text column only on objects
// with a text, the value column only on a slider ("value 0.5"), a scroll-snap list ("panel 2
// of 4": the panel it is on or heading to) or a colour picker ("colour 1 0.5 0 1"). Each scene
// starts with a line "# scene NAME".
#pragma once

#include <ostream>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

void DumpScene(const engine::Scene& scene, std::ostream& out);
void DumpLoadedScenes(const engine::Engine& engine, std::ostream& out);
