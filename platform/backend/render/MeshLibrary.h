// The unit primitives on the GPU, all in one vertex buffer, and the per-frame instance buffer
// they are drawn with: one instanced draw per mesh batch. Lives and dies with the GL context.
#pragma once

#include <array>
#include <cstddef>
#include <string>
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
  // Replaces the instances the draws read, once per frame before them.
  void UploadInstances(const std::vector<MeshInstance>& instances) const;
  void Draw(const DrawBatch& batch) const;
  // The batch's outlines for the shadow map: fewer corners, the same silhouette.
  void DrawShadow(const DrawBatch& batch) const;

 private:
  struct Range {
    GLint first = 0;
    GLsizei count = 0;
  };

  void PointInstancesAt(std::size_t first) const;
  void DrawRange(const Range& range, const DrawBatch& batch) const;

  std::array<Range, kMeshKindCount> ranges_{};
  std::array<Range, kMeshKindCount> shadowRanges_{};
  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint instanceBuffer_ = 0;
};

}  // namespace backend
