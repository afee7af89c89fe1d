/*
 * Turns Dear ImGui's finished draw lists into OpenGL draws. Init builds the shader and records the
 * vertex layout once, and UploadFontAtlas puts the glyph picture into a texture and gives the
 * atlas its id, which comes back in the draw commands that use the font. Render then saves state,
 * sets up its own, refills the same two buffers for each draw list and issues a draw for each
 * command with a non-empty clip rectangle. Init must succeed before Render, which relies on its
 * program and vertex array.
 */
#include "platform/backend/ui/ImGuiGlRenderer.h"

#include <cstddef>
#include <cstdint>

#include <imgui.h>
#include <glm/ext/matrix_clip_space.hpp>

namespace backend {
namespace {

// The attribute locations 0, 1 and 2 must match the pointers Init sets; SetUpState supplies the
// projection on each Render.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 projection;
out vec2 fragUv;
out vec4 fragColor;
void main() {
  fragUv = uv;
  fragColor = color;
  gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// Vertex colours are straight alpha; textures are premultiplied, so the colour is too.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 fragUv;
in vec4 fragColor;
uniform sampler2D picture;
out vec4 outColor;
void main() {
  outColor = texture(picture, fragUv) * vec4(fragColor.rgb * fragColor.a, fragColor.a);
}
)";

// The GL state the UI pass changes, put back afterwards for the next pass.
struct SavedState {
  SavedState() {
    glGetIntegerv(GL_VIEWPORT, viewport);
    blend = glIsEnabled(GL_BLEND);
    depth = glIsEnabled(GL_DEPTH_TEST);
    cull = glIsEnabled(GL_CULL_FACE);
    scissor = glIsEnabled(GL_SCISSOR_TEST);
  }
  // The vertex array and program are unbound rather than put back, so a later pass binds its own.
  // With no vertex array bound, its index buffer binding can't be changed by accident.
  ~SavedState() {
    Restore(GL_BLEND, blend);
    Restore(GL_DEPTH_TEST, depth);
    Restore(GL_CULL_FACE, cull);
    Restore(GL_SCISSOR_TEST, scissor);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindVertexArray(0);
    glUseProgram(0);
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

  static void Restore(GLenum capability, GLboolean enabled) {
    if (enabled == GL_TRUE) {
      glEnable(capability);
    } else {
      glDisable(capability);
    }
  }

  GLint viewport[4] = {};
  GLboolean blend;
  GLboolean depth;
  GLboolean cull;
  GLboolean scissor;
};

}  // namespace

// GL ignores the name 0, so a renderer whose Init stopped early is destroyed the same way.
ImGuiGlRenderer::~ImGuiGlRenderer() {
  glDeleteTextures(1, &fontTexture_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

bool ImGuiGlRenderer::Init(std::string& error) {
  if (!program_.Build("UI", kVertexShader, kFragmentShader, error)) {
    return false;
  }
  program_.Use();
  // Texture unit 0, the one SetUpState makes active before Render binds pictures.
  program_.Set("picture", 0);
  glUseProgram(0);

  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array remembers this binding, so SetUpState does not repeat it. The array buffer
  // binding is not remembered; each attribute pointer below captures the buffer bound when it is
  // set.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        offset(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                        offset(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        offset(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  const std::string glErrors = TakeGlErrors();
  if (!glErrors.empty()) {
    error = "the UI buffers could not be made: " + glErrors;
    return false;
  }
  return true;
}

void ImGuiGlRenderer::UploadFontAtlas(ImFontAtlas& atlas) {
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  // A repeated upload keeps the same texture name and replaces its image.
  if (fontTexture_ == 0) {
    glGenTextures(1, &fontTexture_);
  }
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  // Only level 0 is uploaded; GL's default minifying filter expects mip levels and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Coverage read as premultiplied white: (a, a, a, a).
  const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  // Rows are packed one byte per texel. With GL's default alignment of 4, a width of 510 would be
  // read as 512 bytes a row and skew the glyphs.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(fontTexture_)));
  // The pixels live on in the texture; the atlas's copy is not needed any more.
  atlas.ClearTexData();
}

void ImGuiGlRenderer::SetUpState(FrameSize size) {
  glViewport(0, 0, size.width, size.height);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // The source is already multiplied by its alpha: white at alpha 0.5 arrives as 0.5 in all
  // channels and is added to half of what lies beneath.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Draw order alone decides what lies on top.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_SCISSOR_TEST);
  program_.Use();
  // Pixels, origin top left, to clip space.
  program_.Set("projection", glm::ortho(0.0f, static_cast<float>(size.width),
                                        static_cast<float>(size.height), 0.0f));
  glBindVertexArray(vertexArray_);
  // Render's vertex uploads go to whichever buffer is bound here.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glActiveTexture(GL_TEXTURE0);
}

void ImGuiGlRenderer::Render(const ImDrawData& data, FrameSize size) {
  // Returns before any GL call; a zero size would also divide by zero in the projection.
  if (size.width <= 0 || size.height <= 0 || data.CmdListsCount == 0) {
    return;
  }
  // Must come before SetUpState to capture the earlier values; its destructor restores them when
  // Render ends.
  const SavedState saved;
  SetUpState(size);
  const ImVec2 origin = data.DisplayPos;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      // ClipRect holds two corners, not a size. In a frame 720 high, a clip from y 100 to 300
      // becomes a scissor at y 420 with height 200.
      const ImVec2 low{cmd.ClipRect.x - origin.x, cmd.ClipRect.y - origin.y};
      const ImVec2 high{cmd.ClipRect.z - origin.x, cmd.ClipRect.w - origin.y};
      // GL rejects a negative scissor size.
      if (high.x <= low.x || high.y <= low.y) {
        continue;
      }
      // The scissor's origin is bottom left.
      glScissor(static_cast<GLint>(low.x),
                static_cast<GLint>(static_cast<float>(size.height) - high.y),
                static_cast<GLsizei>(high.x - low.x), static_cast<GLsizei>(high.y - low.y));
      glBindTexture(GL_TEXTURE_2D,
                    static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
      const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
      // IdxOffset counts indices but GL wants bytes: 6 two-byte indices give 12. VtxOffset is
      // added to each index, so 16-bit indices can reach vertices past 65535.
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                               reinterpret_cast<const void*>(cmd.IdxOffset * sizeof(ImDrawIdx)),
                               static_cast<GLint>(cmd.VtxOffset));
    }
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace backend
