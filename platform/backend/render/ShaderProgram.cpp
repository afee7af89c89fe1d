/*
 * Compiles a vertex and a fragment source, links them into one program and sets its uniforms by
 * name. Build comes first, then Use, then the setters: glUniform writes to whichever program is in
 * use, while the location is looked up in this one. A failed Build leaves id_ at 0 and the
 * driver's log in the caller's error.
 */
#include "platform/backend/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

namespace backend {
namespace {

// The length GL reports includes the closing null, so the buffer has room for all that is written;
// no log gives an empty string.
std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  return log;
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  return log;
}

// 0, with the reason in error, when the shader does not compile.
GLuint Compile(GLenum stage, std::string_view source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  // The length goes along because a string_view need not end in a null.
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error =
        (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_ != 0) {
    glDeleteProgram(id_);
  }
}

bool ShaderProgram::Build(std::string_view name, std::string_view vertexSource,
                          std::string_view fragmentSource, std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  // Skipped when the vertex stage failed, so error still holds that stage's log.
  const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
  if (fragment == 0) {
    // GL ignores the 0 that a failed vertex stage leaves here.
    glDeleteShader(vertex);
    error = std::string(name) + " " + error;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // Only marks the shaders for deletion; they live on while attached to the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(name) + " program: " + ProgramLog(id_);
    glDeleteProgram(id_);
    // Keeps the destructor from deleting the program a second time.
    id_ = 0;
    return false;
  }
  return true;
}

void ShaderProgram::Set(const char* name, int value) const {
  glUniform1i(Location(name), value);
}

void ShaderProgram::Set(const char* name, float value) const {
  glUniform1f(Location(name), value);
}

void ShaderProgram::Set(const char* name, const glm::vec2& value) const {
  glUniform2fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::vec3& value) const {
  glUniform3fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::mat4& value) const {
  // GL_FALSE means no transposing, as glm stores columns first like GL.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::vec4* values, int count) const {
  glUniform4fv(Location(name), count, glm::value_ptr(*values));
}

}  // namespace backend
