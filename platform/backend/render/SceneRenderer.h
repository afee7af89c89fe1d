// Draws the 3D world of the loaded scenes: every shown MeshRenderer with its material, lit by
// the scene's lights and a sun with shadows, under a sky, from the shown camera tagged
// "MainCamera" (only the sky when there is none, as on the menus). Reads the engine, never
// changes it. Needs a current OpenGL 3.3 core context for its whole life.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/window/FrameSize.h"

namespace engine {
class Engine;
}

namespace backend {

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Builds shaders and meshes; false, with the reason in error, when the driver refuses them.
  bool Init(std::string& error);
  // Draws into the current framebuffer, clearing it first: Gather, then Draw.
  void Render(const engine::Engine& engine, FrameSize size);
  // Takes what the frame shows from the loaded scenes; true when a camera shows the 3D world,
  // which moves and so is drawn every frame. Without one only the sky shows, which changes
  // with the frame's size alone.
  bool Gather(const engine::Engine& engine);
  // Draws what the last Gather took.
  void Draw(FrameSize size);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace backend
