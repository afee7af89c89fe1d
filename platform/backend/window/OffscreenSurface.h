// An OpenGL 3.3 core context on a hidden SDL window with a colour and depth framebuffer of a
// fixed size bound for drawing: lets tests and tools draw the UI and the 3D world and read the
// pixels back without showing a window. Needs a display; Open says why when there is none.
// Main thread; the context stays current for the surface's life.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/window/FrameSize.h"

namespace backend {

class OffscreenSurface {
 public:
  OffscreenSurface();
  ~OffscreenSurface();
  OffscreenSurface(const OffscreenSurface&) = delete;
  OffscreenSurface& operator=(const OffscreenSurface&) = delete;

  // False, with the reason in error, when no display or no OpenGL 3.3 core context is there.
  bool Open(FrameSize size, std::string& error);
  FrameSize Size() const { return size_; }
  // Clears the framebuffer to the colour (0..1 each).
  void Clear(float r, float g, float b);
  // RGBA rows from the top, 4 bytes a pixel.
  std::vector<std::uint8_t> ReadPixels() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  FrameSize size_;
};

}  // namespace backend
