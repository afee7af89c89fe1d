// Who hears a press of the back key (Escape, a gamepad's B, the device's back key): first what
// covers the whole game (the host's cover: a full-screen advertisement), then the topmost shown
// dialog, which closes (Dialog). Either one takes the press; a press neither takes reaches the
// screen, whose components read it as InputState::WasPressed(Key::Back). Routed once a frame by
// the engine, before any component's hook, on what the player saw in the last frame.
#pragma once

#include <functional>
#include <utility>

namespace engine {

class Engine;

class BackKey {
 public:
  // Takes the press while something covers the game and returns true; false when nothing does.
  using Cover = std::function<bool()>;

  void SetCover(Cover cover) { cover_ = std::move(cover); }
  void Route(Engine& engine) const;

 private:
  Cover cover_;
};

}  // namespace engine
