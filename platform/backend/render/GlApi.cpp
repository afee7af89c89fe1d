/*
 * Drains OpenGL's pending error codes into one readable line, separated by commas, so that a
 * caller can take an empty string as success.
 */
#include "platform/backend/render/GlApi.h"

namespace backend {

std::string TakeGlErrors() {
  std::string errors;
  // Bounded: a lost context can report errors forever.
  for (int i = 0; i < 16; ++i) {
    const GLenum code = glGetError();
    if (code == GL_NO_ERROR) {
      break;
    }
    if (!errors.empty()) {
      errors += ", ";
    }
    switch (code) {
      case GL_INVALID_ENUM:
        errors += "invalid enum";
        break;
      case GL_INVALID_VALUE:
        errors += "invalid value";
        break;
      case GL_INVALID_OPERATION:
        errors += "invalid operation";
        break;
      case GL_INVALID_FRAMEBUFFER_OPERATION:
        errors += "invalid framebuffer operation";
        break;
      case GL_OUT_OF_MEMORY:
        errors += "out of memory";
        break;
      default:
        // A code without a name here keeps its decimal number, so it still makes the result
        // non-empty.
        errors += "GL error " + std::to_string(code);
        break;
    }
  }
  return errors;
}

}  // namespace backend
