/*
 * Puts meshes into GL buffers and issues one instanced draw per batch. Init builds the primitives
 * into one shared vertex buffer and must come first, since Upload wires the instance buffer
 * created there into each vertex array. After that a frame needs AddModels, then UploadInstances,
 * then Draw and DrawShadow, which pick either a vertex range of the primitives or a model's index
 * buffer. Before a draw, PointInstancesAt moves the instance attributes to the batch's first
 * instance.
 */
#include "platform/backend/render/MeshLibrary.h"

#include <cstdint>

namespace backend {
namespace {

// Sixteen floats of matrix, four of albedo and four of emissionGloss make 96 bytes an instance.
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

// Needs the GL context still current. GL ignores the deletion of name 0, so the primitives' unused
// index buffer, or a library whose Init never ran, needs no special case.
MeshLibrary::~MeshLibrary() {
  auto release = [](Buffers& buffers) {
    glDeleteBuffers(1, &buffers.indices);
    glDeleteBuffers(1, &buffers.vertices);
    glDeleteVertexArrays(1, &buffers.vao);
  };
  for (auto& [path, model] : models_) {
    release(model.buffers);
  }
  release(primitives_);
  glDeleteBuffers(1, &instanceBuffer_);
}

bool MeshLibrary::Init(std::string& error) {
  std::vector<MeshVertex> vertices;
  auto add = [&vertices](const std::vector<MeshVertex>& mesh) {
    // The range starts where the vertices so far end: a box of 36 vertices added first gets {0,
    // 36}, and its shadow twin {36, 36}.
    const Range range{static_cast<GLint>(vertices.size()), static_cast<GLsizei>(mesh.size())};
    vertices.insert(vertices.end(), mesh.begin(), mesh.end());
    return range;
  };
  for (int kind = 0; kind < kMeshKindCount; ++kind) {
    const auto mesh = static_cast<engine::MeshKind>(kind);
    ranges_[kind] = add(BuildPrimitive(mesh));
    shadowRanges_[kind] = add(BuildShadowCaster(mesh));
  }
  // Must exist before Upload, which records this buffer's name in the vertex array.
  glGenBuffers(1, &instanceBuffer_);
  primitives_ = Upload(vertices);
  error = TakeGlErrors();
  return error.empty();
}

MeshLibrary::Buffers MeshLibrary::Upload(const std::vector<MeshVertex>& vertices) const {
  Buffers buffers;
  glGenVertexArrays(1, &buffers.vao);
  glBindVertexArray(buffers.vao);
  glGenBuffers(1, &buffers.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
  // the vertex attributes are set before the instance buffer is bound in its place.
  VertexAttribute(kAttributePosition, 3, offsetof(MeshVertex, position));
  VertexAttribute(kAttributeNormal, 3, offsetof(MeshVertex, normal));
  VertexAttribute(kAttributeTint, 4, offsetof(MeshVertex, tint));

  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint location = kAttributeModel; location <= kAttributeEmissionGloss; ++location) {
    glEnableVertexAttribArray(location);
    // Divisor 1 moves the attribute on once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
  }
  PointInstancesAt(0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return buffers;
}

void MeshLibrary::AddModels(const std::vector<DrawBatch>& batches) {
  for (const DrawBatch& batch : batches) {
    const engine::Mesh* mesh = batch.mesh.model;
    // Several batches may name the same path; the first uploads it and the rest find it in
    // models_.
    if (mesh == nullptr || models_.contains(mesh->path)) {
      continue;
    }
    Model model{Upload(mesh->vertices), static_cast<GLsizei>(mesh->triangles.size())};
    // The vertex array keeps the index buffer bound to it.
    glBindVertexArray(model.buffers.vao);
    glGenBuffers(1, &model.buffers.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, model.buffers.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->triangles.size() * sizeof(std::uint32_t)),
                 mesh->triangles.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    models_.emplace(mesh->path, model);
  }
}

void MeshLibrary::UploadInstances(const std::vector<MeshInstance>& instances) const {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Fresh storage every frame, so the driver never waits for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
               instances.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void MeshLibrary::Draw(const DrawBatch& batch) const {
  if (batch.mesh.model == nullptr) {
    DrawPrimitive(ranges_[static_cast<std::size_t>(batch.mesh.kind)], batch);
  } else {
    DrawModel(batch);
  }
}

void MeshLibrary::DrawShadow(const DrawBatch& batch) const {
  const engine::Mesh* model = batch.mesh.model;
  if (model == nullptr || model->shadow) {
    // A model that names a primitive casts that primitive's outline under its own instance
    // transforms; one that names none draws its full triangles.
    const engine::MeshKind kind = model != nullptr ? *model->shadow : batch.mesh.kind;
    DrawPrimitive(shadowRanges_[static_cast<std::size_t>(kind)], batch);
  } else {
    DrawModel(batch);
  }
}

// GL 3.3 has no base instance, so the instance attributes start at the batch instead.
void MeshLibrary::DrawPrimitive(const Range& range, const DrawBatch& batch) const {
  glBindVertexArray(primitives_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  PointInstancesAt(batch.first);
  glDrawArraysInstanced(GL_TRIANGLES, range.first, range.count, static_cast<GLsizei>(batch.count));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void MeshLibrary::DrawModel(const DrawBatch& batch) const {
  const auto it = models_.find(batch.mesh.model->path);
  if (it == models_.end()) {
    return;
  }
  glBindVertexArray(it->second.buffers.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  PointInstancesAt(batch.first);
  glDrawElementsInstanced(GL_TRIANGLES, it->second.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.count));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Expects the vertex array to change and instanceBuffer_ to be bound, as the attribute calls act
// on both. With 96-byte instances, first = 10 gives a base of 960, and the four matrix columns lie
// 16 bytes apart.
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
