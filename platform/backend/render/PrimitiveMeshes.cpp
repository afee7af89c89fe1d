#include "platform/backend/render/PrimitiveMeshes.h"

#include <array>
#include <cmath>
#include <span>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

namespace backend {
namespace {

// Alpha 0 leaves the material's colour in place; the rim and hub tints below have alpha 1 and
// replace it fully.
constexpr glm::vec4 kMaterialColour{0.0f};
constexpr glm::vec4 kRimSilver{0.8f, 0.81f, 0.84f, 1.0f};
constexpr glm::vec4 kRimHole{0.09f, 0.09f, 0.1f, 1.0f};
constexpr glm::vec4 kHubGrey{0.45f, 0.47f, 0.5f, 1.0f};
// Wheel profile: the tread's radius and half width.
constexpr float kTread = 0.5f;
constexpr float kTreadEdge = 0.4f;
// Round shapes in sight, and their outlines in the shadow map, where a few more corners show
// as nothing at about 6 cm a texel.
constexpr int kRoundSegments = 20;
constexpr int kShadowSegments = 12;

struct Corner {
  glm::vec3 position;
  glm::vec3 normal;
};

// Collects triangles; the outside of each is where its corners' normals point, and the winding
// is chosen from that, so the shapes below never depend on the order they list corners in.
class Builder {
 public:
  void SetTint(const glm::vec4& tint) { tint_ = tint; }

  void Triangle(Corner a, Corner b, Corner c) {
    const glm::vec3 edges = glm::cross(b.position - a.position, c.position - a.position);
    // This compares a squared length. A small limit rather than zero matters at the capsule's
    // poles, where the cosine of a float quarter turn leaves a radius of about 1e-8 instead of 0.
    if (glm::dot(edges, edges) < 1e-14f) {
      return;  // collapsed at a pole or on the axis
    }
    // The order kept has the cross product pointing against the normals. Plane's first triangle
    // gives (0, -1, 0) against normals summing to (0, 3, 0): the dot product is -3 and nothing is
    // swapped.
    if (glm::dot(edges, a.normal + b.normal + c.normal) > 0.0f) {
      std::swap(b, c);
    }
    for (const Corner& corner : {a, b, c}) {
      // Normals are scaled here, so callers may pass any length but zero.
      vertices_.push_back({corner.position, glm::normalize(corner.normal), tint_});
    }
  }
  // Corners in order around the quad.
  void Quad(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
    // Split along the diagonal from a to c; where two neighbouring corners coincide, one half
    // collapses and a single triangle remains.
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  void FlatQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                const glm::vec3& normal) {
    Quad({a, normal}, {b, normal}, {c, normal}, {d, normal});
  }
  std::vector<MeshVertex> Take() { return std::move(vertices_); }

 private:
  glm::vec4 tint_ = kMaterialColour;
  std::vector<MeshVertex> vertices_;
};

float SegmentAngle(int step, int segments) {
  return glm::two_pi<float>() * static_cast<float>(step) / static_cast<float>(segments);
}

std::vector<MeshVertex> Box() {
  Builder builder;
  // u and v are half edges along the other two axes. For axis 0 and side 1 the centre is (0.5, 0,
  // 0), and the corners have y and z at plus or minus 0.5.
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 normal(0.0f);
      normal[axis] = side;
      glm::vec3 u(0.0f);
      u[(axis + 1) % 3] = 0.5f;
      glm::vec3 v(0.0f);
      v[(axis + 2) % 3] = 0.5f;
      const glm::vec3 centre = normal * 0.5f;
      builder.FlatQuad(centre - u - v, centre + u - v, centre + u + v, centre - u + v, normal);
    }
  }
  return builder.Take();
}

std::vector<MeshVertex> Plane() {
  Builder builder;
  builder.FlatQuad({-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f},
                   {-0.5f, 0.0f, 0.5f}, {0.0f, 1.0f, 0.0f});
  return builder.Take();
}

std::vector<MeshVertex> Ramp() {
  Builder builder;
  const float h = 0.5f;
  builder.FlatQuad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0.0f, -1.0f, 0.0f});
  builder.FlatQuad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0.0f, 0.0f, 1.0f});
  // The slope climbs from the low edge at z = -0.5 to the high edge at z = 0.5, so its normal
  // leans towards -Z.
  builder.FlatQuad({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h},
                   glm::normalize(glm::vec3(0.0f, 1.0f, -1.0f)));
  for (float x : {-h, h}) {
    const glm::vec3 normal(x > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
    builder.Triangle({{x, -h, -h}, normal}, {{x, -h, h}, normal}, {{x, h, h}, normal});
  }
  return builder.Take();
}

// Faceted on purpose: an icosahedron split once reads as a low-poly ball or tree crown.
std::vector<MeshVertex> Sphere() {
  // The golden ratio places the twelve corners of a regular icosahedron; they are normalized
  // below, so their scale here does not matter.
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  const std::array<glm::vec3, 12> corners = {{{-1, t, 0},
                                              {1, t, 0},
                                              {-1, -t, 0},
                                              {1, -t, 0},
                                              {0, -1, t},
                                              {0, 1, t},
                                              {0, -1, -t},
                                              {0, 1, -t},
                                              {t, 0, -1},
                                              {t, 0, 1},
                                              {-t, 0, -1},
                                              {-t, 0, 1}}};
  constexpr std::array<std::array<int, 3>, 20> kFaces = {
      {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
       {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
       {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}}};
  Builder builder;
  auto flat = [&builder](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // One normal for all three corners gives the flat shading. The inputs lie on the unit sphere,
    // so their sum points outwards, and halving them gives radius 0.5.
    const glm::vec3 normal = glm::normalize(a + b + c);
    builder.Triangle({a * 0.5f, normal}, {b * 0.5f, normal}, {c * 0.5f, normal});
  };
  for (const auto& face : kFaces) {
    const glm::vec3 a = glm::normalize(corners[face[0]]);
    const glm::vec3 b = glm::normalize(corners[face[1]]);
    const glm::vec3 c = glm::normalize(corners[face[2]]);
    // Edge midpoints are pushed out onto the sphere. The neighbouring face adds the same two
    // corners and gets the same point, so no crack opens. Each of the 20 faces becomes 4, 80
    // triangles in all.
    const glm::vec3 ab = glm::normalize(a + b);
    const glm::vec3 bc = glm::normalize(b + c);
    const glm::vec3 ca = glm::normalize(c + a);
    flat(a, ab, ca);
    flat(ab, b, bc);
    flat(ca, bc, c);
    flat(ab, bc, ca);
  }
  return builder.Take();
}

// A ring of a shape turned about +Y; normal is (outwards, up) at that ring.
struct Ring {
  float height;
  float radius;
  glm::vec2 normal;
};

// Smooth bands between consecutive rings; a repeated ring with another normal makes a hard edge.
void Lathe(Builder& builder, std::span<const Ring> rings, int segments) {
  auto corner = [segments](const Ring& ring, int step) {
    const float angle = SegmentAngle(step, segments);
    const glm::vec3 outwards(std::cos(angle), 0.0f, std::sin(angle));
    return Corner{outwards * ring.radius + glm::vec3(0.0f, ring.height, 0.0f),
                  outwards * ring.normal.x + glm::vec3(0.0f, ring.normal.y, 0.0f)};
  };
  // Written as r + 1 < size because size - 1 would wrap on an empty span. Two rings at the same
  // place give quads without area, which Triangle drops, so only the normal changes there.
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int i = 0; i < segments; ++i) {
      builder.Quad(corner(rings[r], i), corner(rings[r], i + 1), corner(rings[r + 1], i + 1),
                   corner(rings[r + 1], i));
    }
  }
}

std::vector<MeshVertex> Cylinder(int segments) {
  // The ring pairs make the bottom cap, a hard edge, the side, a hard edge and the top cap. A
  // cap's quads lose one half at the axis, leaving 4 triangles a segment: 80 at 20 segments, 48 at
  // 12.
  const std::array<Ring, 6> rings = {{{-0.5f, 0.0f, {0.0f, -1.0f}},
                                      {-0.5f, 0.5f, {0.0f, -1.0f}},
                                      {-0.5f, 0.5f, {1.0f, 0.0f}},
                                      {0.5f, 0.5f, {1.0f, 0.0f}},
                                      {0.5f, 0.5f, {0.0f, 1.0f}},
                                      {0.5f, 0.0f, {0.0f, 1.0f}}}};
  Builder builder;
  Lathe(builder, rings, segments);
  return builder.Take();
}

// The wheel's outline alone: a drum on the X axle, 1 across and 1 wide; the cylinder turned a
// quarter about Z, so its faces keep their winding.
std::vector<MeshVertex> Drum(int segments) {
  std::vector<MeshVertex> drum = Cylinder(segments);
  // A pure rotation taking +Y to +X. Triangle does not run again on the result, so a mirroring map
  // would turn the faces inside out.
  auto turn = [](const glm::vec3& v) { return glm::vec3(v.y, -v.x, v.z); };
  for (MeshVertex& vertex : drum) {
    vertex.position = turn(vertex.position);
    vertex.normal = turn(vertex.normal);
  }
  return drum;
}

std::vector<MeshVertex> Capsule() {
  constexpr float kRadius = 0.25f;
  constexpr int kSteps = 4;  // per quarter circle
  std::vector<Ring> rings;
  for (float centre : {-kRadius, kRadius}) {
    for (int k = 0; k <= kSteps; ++k) {
      const float fraction = static_cast<float>(k) / kSteps;
      // The lower half runs from -90 to 0 degrees, the upper from 0 to 90. The lower's last ring
      // and the upper's first both have radius 0.25, at heights -0.25 and 0.25, and the band
      // between them is the straight side.
      const float angle = glm::half_pi<float>() * (centre < 0.0f ? fraction - 1.0f : fraction);
      const glm::vec2 normal(std::cos(angle), std::sin(angle));
      rings.push_back({centre + kRadius * normal.y, kRadius * normal.x, normal});
    }
  }
  Builder builder;
  Lathe(builder, rings, 16);
  return builder.Take();
}

// Angle 0 is +Y and grows towards +Z; across runs along the axle.
glm::vec3 OnWheel(float across, float radius, float angle) {
  return {across, radius * std::cos(angle), radius * std::sin(angle)};
}

glm::vec3 Outwards(float angle) {
  return {0.0f, std::cos(angle), std::sin(angle)};
}

// One face of a wheel at side (-1 or +1) for one segment: shoulder and sidewall of rubber, the
// rim's lip, and the rim with its spokes and hub, set in a little from the sidewall.
void WheelFace(Builder& builder, float side, int segment, int segments) {
  constexpr float kShoulder = 0.45f;
  constexpr float kRim = 0.3f, kSpokesOut = 0.24f, kHubRadius = 0.09f, kRimInset = 0.46f;
  const float a0 = SegmentAngle(segment, segments);
  const float a1 = SegmentAngle(segment + 1, segments);
  const glm::vec3 mid = Outwards((a0 + a1) / 2.0f);
  const glm::vec3 axial(side, 0.0f, 0.0f);
  const float edge = side * kTreadEdge, face = side * 0.5f, rim = side * kRimInset;
  auto ring = [&](float across, float outer, float inner, const glm::vec3& normal) {
    builder.FlatQuad(OnWheel(across, outer, a0), OnWheel(across, inner, a0),
                     OnWheel(across, inner, a1), OnWheel(across, outer, a1), normal);
  };
  builder.SetTint(kMaterialColour);
  // The shoulder falls 0.05 in radius over 0.1 across, so its normal is 0.05 along the axle and
  // 0.1 outwards, at right angles to that slope; Triangle scales it.
  builder.FlatQuad(OnWheel(edge, kTread, a0), OnWheel(face, kShoulder, a0),
                   OnWheel(face, kShoulder, a1), OnWheel(edge, kTread, a1),
                   axial * (kTread - kShoulder) + mid * (0.5f - kTreadEdge));
  ring(face, kShoulder, kRim, axial);
  builder.SetTint(kRimSilver);
  builder.FlatQuad(OnWheel(face, kRim, a0), OnWheel(rim, kRim, a0), OnWheel(rim, kRim, a1),
                   OnWheel(face, kRim, a1), -mid);
  ring(rim, kRim, kSpokesOut, axial);
  // Five spokes, each as wide as the gap after it.
  builder.SetTint(segment % 4 < 2 ? kRimSilver : kRimHole);
  ring(rim, kSpokesOut, kHubRadius, axial);
  builder.SetTint(kHubGrey);
  ring(rim, kHubRadius, 0.0f, axial);
}

std::vector<MeshVertex> Wheel() {
  // WheelFace's spoke pattern repeats every 4 segments, so 20 segments give five spokes; a count
  // that is not a multiple of 4 would cut the pattern short.
  constexpr int kSegments = kRoundSegments;
  Builder builder;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = SegmentAngle(i, kSegments);
    const float a1 = SegmentAngle(i + 1, kSegments);
    // WheelFace leaves the hub's tint set, so it is reset before each segment's tread.
    builder.SetTint(kMaterialColour);
    builder.FlatQuad(OnWheel(-kTreadEdge, kTread, a0), OnWheel(kTreadEdge, kTread, a0),
                     OnWheel(kTreadEdge, kTread, a1), OnWheel(-kTreadEdge, kTread, a1),
                     Outwards((a0 + a1) / 2.0f));
    WheelFace(builder, -1.0f, i, kSegments);
    WheelFace(builder, 1.0f, i, kSegments);
  }
  return builder.Take();
}

}  // namespace

std::vector<MeshVertex> BuildShadowCaster(engine::MeshKind kind) {
  switch (kind) {
    case engine::MeshKind::Cylinder:
      return Cylinder(kShadowSegments);
    case engine::MeshKind::Wheel:
      return Drum(kShadowSegments);
    default:
      return BuildPrimitive(kind);
  }
}

std::vector<MeshVertex> BuildPrimitive(engine::MeshKind kind) {
  switch (kind) {
    case engine::MeshKind::Box:
      return Box();
    case engine::MeshKind::Sphere:
      return Sphere();
    case engine::MeshKind::Cylinder:
      return Cylinder(kRoundSegments);
    case engine::MeshKind::Capsule:
      return Capsule();
    case engine::MeshKind::Plane:
      return Plane();
    case engine::MeshKind::Ramp:
      return Ramp();
    case engine::MeshKind::Wheel:
      return Wheel();
  }
  // A kind without a case yields no vertices and so a range of count 0. A new kind needs a case
  // above and a larger kMeshKindCount, which bounds MeshLibrary's loop and tables.
  return {};
}

}  // namespace backend
