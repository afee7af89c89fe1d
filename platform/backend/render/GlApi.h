// OpenGL 3.3 core entry points. Mesa's libGL exports every function, so the prototypes are
// used directly rather than loaded through a function table.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace backend {

// Empty when no GL error is pending; otherwise the errors, each named, and the queue cleared.
std::string TakeGlErrors();

}  // namespace backend
