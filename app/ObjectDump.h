// Prints object trees, one object per line, for scripts and for people:
//   PATH  shown|hidden  [Component, ...]  interactable|not-interactable  "text"
// The button column appears only on objects with a button, the text column only on objects
// with a text. Each scene starts with a line "# scene NAME".
#pragma once

#include <ostream>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

void DumpScene(const engine::Scene& scene, std::ostream& out);
void DumpLoadedScenes(const engine::Engine& engine, std::ostream& out);
