// One linked GLSL program and the uniforms it is fed through, for the scene and the UI passes.
// Lives and dies with the GL context that built it.
#pragma once

#include <string>
#include <string_view>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/backend/render/GlApi.h"

namespace backend {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; false, with the driver's log in error, when it refuses. name says
  // which program in that message.
  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
             std::string& error);
  void Use() const { glUseProgram(id_); }

  // Setters for the program in use; a name the program does not use is ignored, as GL does.
  void Set(const char* name, int value) const;
  void Set(const char* name, float value) const;
  void Set(const char* name, const glm::vec2& value) const;
  void Set(const char* name, const glm::vec3& value) const;
  void Set(const char* name, const glm::mat4& value) const;
  void Set(const char* name, const glm::vec4* values, int count) const;

 private:
  GLint Location(const char* name) const { return glGetUniformLocation(id_, name); }

  GLuint id_ = 0;
};

}  // namespace backend
