#include "platform/backend/render/MeshLibrary.h"

#include <cstdint>

namespace backend {
namespace {

static_assert(sizeof(MeshInstance) == 24 * sizeof(float), "the instance buffer is packed");
static_assert(sizeof(MeshVertex) == 10 * sizeof(float), "the vertex buffer is packed");

const void* Offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

void VertexAttribute(GLuint location, GLint size, std::size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offset));
}

void InstanceAttribute(GLuint location, std::size_t offset) {
  glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(offset));
}

}  // namespace

MeshLibrary::~MeshLibrary() {
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

bool MeshLibrary::Init(std::string& error) {
  std::vector<MeshVertex> vertices;
  auto add = [&vertices](const std::vector<MeshVertex>& mesh) {
    const Range range{static_cast<GLint>(vertices.size()), static_cast<GLsizei>(mesh.size())};
    vertices.insert(vertices.end(), mesh.begin(), mesh.end());
    return range;
  };
  for (int kind = 0; kind < kMeshKindCount; ++kind) {
    const auto mesh = static_cast<engine::MeshKind>(kind);
    ranges_[kind] = add(BuildPrimitive(mesh));
    shadowRanges_[kind] = add(BuildShadowCaster(mesh));
  }
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  VertexAttribute(kAttributePosition, 3, offsetof(MeshVertex, position));
  VertexAttribute(kAttributeNormal, 3, offsetof(MeshVertex, normal));
  VertexAttribute(kAttributeTint, 4, offsetof(MeshVertex, tint));

  glGenBuffers(1, &instanceBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint location = kAttributeModel; location <= kAttributeEmissionGloss; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  PointInstancesAt(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  error = TakeGlErrors();
  return error.empty();
}

void MeshLibrary::UploadInstances(const std::vector<MeshInstance>& instances) const {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Fresh storage every frame, so the driver never waits for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
               instances.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void MeshLibrary::Draw(const DrawBatch& batch) const {
  DrawRange(ranges_[static_cast<std::size_t>(batch.mesh)], batch);
}

void MeshLibrary::DrawShadow(const DrawBatch& batch) const {
  DrawRange(shadowRanges_[static_cast<std::size_t>(batch.mesh)], batch);
}

void MeshLibrary::DrawRange(const Range& range, const DrawBatch& batch) const {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // GL 3.3 has no base instance, so the instance attributes start at the batch instead.
  PointInstancesAt(batch.first);
  glDrawArraysInstanced(GL_TRIANGLES, range.first, range.count, static_cast<GLsizei>(batch.count));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void MeshLibrary::PointInstancesAt(std::size_t first) const {
  const std::size_t base = first * sizeof(MeshInstance);
  for (GLuint column = 0; column < 4; ++column) {
    InstanceAttribute(kAttributeModel + column,
                      base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4));
  }
  InstanceAttribute(kAttributeAlbedo, base + offsetof(MeshInstance, albedo));
  InstanceAttribute(kAttributeEmissionGloss, base + offsetof(MeshInstance, emissionGloss));
}

}  // namespace backend
