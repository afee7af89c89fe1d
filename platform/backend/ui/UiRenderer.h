// Draws every shown UI object (images with fill, texts, buttons with hover, pressed and
// disabled looks, tick boxes, sliders, scroll-snap lists, colour pickers, panels, appear
// animations) from its UI rectangle, and the advertising package's house advertisements
// (banner, interstitial, rewarded video) over everything, with Dear ImGui's draw lists. Pointer
// input presses controls through the same calls as the headless script (Button::Press,
// Toggle::Press), drags sliders, lists and pickers through their components' own calls, and
// presses the advertisements' close control through the package.
// Needs a current OpenGL 3.3 core context for its whole life.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/backend/window/FrameSize.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace backend {

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Creates the ImGui context, the font and the GL objects and reads the house advertisements'
  // content; pictures load from the engine's assets folder on first use. False, with the
  // reason in error, on failure.
  bool Init(engine::Engine& engine, std::string& error);
  // Starts baking the fonts for the size and UI scale the first frame is expected to have, on a
  // worker thread, so the bake overlaps the window's opening. Called before Init, which waits
  // for it.
  void PrepareFonts(FrameSize expected, float uiScale);

  // Pointer input in drawable pixels, origin top left. A control is pressed when the button
  // goes down and up over it. Held down where no UI lies, the pointer drags the 3D world: its
  // sideways moves go to the engine's input (InputState::AddWorldDrag).
  void PointerMoved(engine::Engine& engine, float x, float y);
  void PointerDown(engine::Engine& engine, float x, float y);
  void PointerUp(engine::Engine& engine, float x, float y);
  // Gamepad and keyboard navigation of the controls: move the highlight (dx right, dy down the
  // screen), step it in reading order (Tab: steps forward, negative back), press it. Sideways,
  // a highlighted slider, list or picker steps instead; a press on a picker picks the channel
  // its steps move. With no highlight a dialog's highlight starts on its close control, which a
  // press presses at once; elsewhere a press first shows the highlight, except on a tutorial
  // step's spotlight, which has it on the control it points at from its first frame. A
  // full-screen advertisement takes each of them first.
  void Navigate(engine::Engine& engine, int dx, int dy);
  void StepHighlight(engine::Engine& engine, int steps);
  void PressHighlighted(engine::Engine& engine);

  // Where a player points to press the object on the screen last drawn (UiLayout's PointOn), or
  // the close control of the full-screen advertisement shown, in drawable pixels; none when it
  // is not on screen.
  std::optional<glm::vec2> PixelOn(const engine::Engine& engine,
                                   const engine::SceneObject& object) const;
  std::optional<glm::vec2> AdClosePixel() const;

  // Draws over the current framebuffer at the UI scale of the engine's display settings, read
  // in every frame, so a change shows in the next one; realSeconds is the real time since the last
  // call (animations and the advertisements' pictures move with it; their timing is the package's).
  // The same as Prepare, then Draw.
  void Render(engine::Engine& engine, FrameSize size, double realSeconds);
  // Lays the frame out without drawing it, and gives the fingerprint of what it shows: two
  // frames with the same fingerprint look the same, so a still screen need not be drawn again.
  std::uint64_t Prepare(engine::Engine& engine, FrameSize size, double realSeconds);
  // Draws what the last Prepare laid out over the current framebuffer.
  void Draw(FrameSize size);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace backend
