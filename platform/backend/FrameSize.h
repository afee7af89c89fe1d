// The size of the window's drawable area, in pixels.
#pragma once

namespace backend {

struct FrameSize {
  int width = 0;
  int height = 0;
};

// The UI is authored on a 1280x720 reference screen and scaled to fit the window's height;
// a wider window shows more of the reference width.
constexpr float kReferenceHeight = 720.0f;
constexpr float kReferenceWidth = 1280.0f;

}  // namespace backend
