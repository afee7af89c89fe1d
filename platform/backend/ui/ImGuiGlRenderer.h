// Draws Dear ImGui's draw data with OpenGL 3.3 core: one shader, one vertex and index buffer
// refilled per draw list, a scissor rectangle per command. Textures are premultiplied RGBA;
// the font atlas is kept as a single-channel texture read as premultiplied white.
// Needs a current OpenGL 3.3 core context for its whole life.
#pragma once

#include <string>

#include "platform/backend/render/GlApi.h"
#include "platform/backend/render/ShaderProgram.h"
#include "platform/backend/window/FrameSize.h"

struct ImDrawData;
struct ImFontAtlas;

namespace backend {

class ImGuiGlRenderer {
 public:
  ImGuiGlRenderer() = default;
  ~ImGuiGlRenderer();
  ImGuiGlRenderer(const ImGuiGlRenderer&) = delete;
  ImGuiGlRenderer& operator=(const ImGuiGlRenderer&) = delete;

  // False, with the reason in error, when the driver refuses the shader.
  bool Init(std::string& error);
  // Builds the atlas's pixels (if not built yet) and uploads them as the font texture.
  void UploadFontAtlas(ImFontAtlas& atlas);
  // Draws over the current framebuffer and puts back the GL state it changed.
  void Render(const ImDrawData& data, FrameSize size);

 private:
  void SetUpState(FrameSize size);

  ShaderProgram program_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  GLuint fontTexture_ = 0;
};

}  // namespace backend
