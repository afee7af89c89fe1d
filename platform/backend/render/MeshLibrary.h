// The meshes on the GPU: the unit primitives, all in one vertex buffer, the mesh resources
// (models), each in a vertex and an index buffer of its own (a face's corners are shaded once
// for all its triangles), and the per-frame instance buffer they are drawn with: one instanced
// draw per mesh batch. Lives and dies with the GL context.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/render/GlApi.h"
#include "platform/backend/render/PrimitiveMeshes.h"
#include "platform/backend/render/SceneDrawList.h"

namespace backend {

// Attribute locations the scene shaders declare.
enum MeshAttribute : GLuint {
  kAttributePosition = 0,
  kAttributeNormal = 1,
  kAttributeTint = 2,
  kAttributeModel = 3,  // four columns: 3 to 6
  kAttributeAlbedo = 7,
  kAttributeEmissionGloss = 8,
};

class MeshLibrary {
 public:
  MeshLibrary() = default;
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;

  bool Init(std::string& error);
  // Uploads the models of the batches not yet on the GPU; they stay for the library's life, by
  // their resource path (the same path is the same mesh for the whole run).
  void AddModels(const std::vector<DrawBatch>& batches);
  // Replaces the instances the draws read, once per frame before them.
  void UploadInstances(const std::vector<MeshInstance>& instances) const;
  // A batch of a model not added is skipped.
  void Draw(const DrawBatch& batch) const;
  // The batch's outlines for the shadow map: fewer corners, the same silhouette (a model casts
  // its own shape, or the primitive's it names).
  void DrawShadow(const DrawBatch& batch) const;

 private:
  struct Range {
    GLint first = 0;
    GLsizei count = 0;
  };
  // A vertex array over one vertex buffer (and a model's index buffer), reading the instance
  // buffer per instance.
  struct Buffers {
    GLuint vao = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
  };
  struct Model {
    Buffers buffers;
    GLsizei indexCount = 0;
  };

  Buffers Upload(const std::vector<MeshVertex>& vertices) const;
  void DrawPrimitive(const Range& range, const DrawBatch& batch) const;
  void DrawModel(const DrawBatch& batch) const;
  void PointInstancesAt(std::size_t first) const;

  std::array<Range, kMeshKindCount> ranges_{};
  std::array<Range, kMeshKindCount> shadowRanges_{};
  Buffers primitives_;
  GLuint instanceBuffer_ = 0;
  std::unordered_map<std::string, Model> models_;
};

}  // namespace backend
