// The size of the window's drawable area, in pixels.
#pragma once

#include "platform/engine/ReferenceScreen.h"

namespace backend {

struct FrameSize {
  int width = 0;
  int height = 0;
};

// The UI is authored on the engine's reference screen and scaled to fit the window's height;
// a wider window shows more of the reference width.
using engine::kReferenceHeight, engine::kReferenceWidth;

}  // namespace backend
