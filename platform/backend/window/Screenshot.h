// Saves what the current OpenGL framebuffer holds as a PNG file. Call it after a frame is
// drawn and before the buffers are swapped, while the back buffer still holds the frame.
#pragma once

#include <filesystem>
#include <string>

#include "platform/backend/window/FrameSize.h"

namespace backend {

// Writes the frame of the given size, top row first; missing folders are made. Empty on
// success, else the reason.
std::string SaveScreenshot(const std::filesystem::path& file, FrameSize size);

}  // namespace backend
