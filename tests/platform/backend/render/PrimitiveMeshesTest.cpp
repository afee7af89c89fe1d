// The unit primitives and their shadow-map outlines: every solid faces outwards with the winding
// the renderer culls by, and an outline covers the same box as the shape it stands for.
#include "platform/backend/render/PrimitiveMeshes.h"

#include <gtest/gtest.h>

#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace backend {
namespace {

using engine::MeshKind;

// The closed shapes; the plane is open and seen from above only.
constexpr MeshKind kSolids[] = {MeshKind::Box,     MeshKind::Sphere, MeshKind::Cylinder,
                                MeshKind::Capsule, MeshKind::Ramp,   MeshKind::Wheel};

std::string Name(MeshKind kind) {
  return std::string(engine::EnumNames<MeshKind>::kNames[static_cast<int>(kind)]);
}

// Triangles whose edges' cross product points the way their normals do: seen from the side
// they face they would run clockwise, and the renderer would cull the wrong side.
int InsideOutTriangles(const std::vector<MeshVertex>& mesh) {
  int wrong = 0;
  for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
    const glm::vec3 a = mesh[i].position, b = mesh[i + 1].position, c = mesh[i + 2].position;
    const glm::vec3 outwards = mesh[i].normal + mesh[i + 1].normal + mesh[i + 2].normal;
    if (glm::dot(glm::cross(b - a, c - a), outwards) >= 0.0f) {
      ++wrong;
    }
  }
  return wrong;
}

struct Bounds {
  glm::vec3 low{1e9f};
  glm::vec3 high{-1e9f};
};

Bounds BoundsOf(const std::vector<MeshVertex>& mesh) {
  Bounds bounds;
  for (const MeshVertex& vertex : mesh) {
    bounds.low = glm::min(bounds.low, vertex.position);
    bounds.high = glm::max(bounds.high, vertex.position);
  }
  return bounds;
}

TEST(PrimitiveMeshesTest, SolidsAndTheirShadowOutlinesFaceOutwards) {
  for (MeshKind kind : kSolids) {
    const std::vector<MeshVertex> shape = BuildPrimitive(kind);
    const std::vector<MeshVertex> outline = BuildShadowCaster(kind);
    ASSERT_FALSE(shape.empty()) << Name(kind);
    ASSERT_FALSE(outline.empty()) << Name(kind);
    EXPECT_EQ(shape.size() % 3, 0u) << Name(kind);
    EXPECT_EQ(outline.size() % 3, 0u) << Name(kind);
    EXPECT_EQ(InsideOutTriangles(shape), 0) << Name(kind);
    EXPECT_EQ(InsideOutTriangles(outline), 0) << Name(kind) << " shadow outline";
  }
}

TEST(PrimitiveMeshesTest, AShadowOutlineCoversTheBoxOfItsShapeWithNoMoreCorners) {
  for (MeshKind kind : kSolids) {
    const std::vector<MeshVertex> shape = BuildPrimitive(kind);
    const std::vector<MeshVertex> outline = BuildShadowCaster(kind);
    const Bounds a = BoundsOf(shape);
    const Bounds b = BoundsOf(outline);
    for (int axis = 0; axis < 3; ++axis) {
      // A coarser ring of corners loses a little of the round width between them.
      EXPECT_NEAR(a.low[axis], b.low[axis], 0.02f) << Name(kind) << " axis " << axis;
      EXPECT_NEAR(a.high[axis], b.high[axis], 0.02f) << Name(kind) << " axis " << axis;
    }
    EXPECT_LE(outline.size(), shape.size()) << Name(kind);
  }
  // The ones the shadow pass draws most: the detailed wheel and the round posts and trunks.
  EXPECT_LT(BuildShadowCaster(MeshKind::Wheel).size() * 4, BuildPrimitive(MeshKind::Wheel).size());
  EXPECT_LT(BuildShadowCaster(MeshKind::Cylinder).size(),
            BuildPrimitive(MeshKind::Cylinder).size());
}

}  // namespace
}  // namespace backend
